/*
 * Applies the single allocation cap to FFmpeg through av_max_alloc.
 */
#include "AllocationLimit.h"

extern "C" {
#include <libavutil/mem.h>
}

namespace av {

void LimitAllocations()
{
    av_max_alloc(kMaxAllocationBytes);
}

} // namespace av
