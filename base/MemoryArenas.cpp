/*
 * Caps the C library's malloc at one arena through mallopt.
 */
#include "MemoryArenas.h"

#include <malloc.h>

namespace base {

void ShareMemoryArenas()
{
    mallopt(M_ARENA_MAX, 1);
}

} // namespace base
