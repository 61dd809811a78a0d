/*
 * Keeps the shared linear congruential state and maps each step onto a requested range.
 */
#include "Random.h"

#include <time.h>

namespace effects {

uint32_t RandSeed = 0;

uint32_t Random(uint32_t n)
{
    RandSeed = RandSeed * 134775813u + 1u;
    // Takes the high 32 bits of state * n, which always lie below n.
    return uint32_t((uint64_t(RandSeed) * n) >> 32);
}

void Randomize()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    uint64_t ns = uint64_t(ts.tv_sec) * 1000000000ull + uint64_t(ts.tv_nsec);
    RandSeed = uint32_t(ns);
}

} // namespace effects
