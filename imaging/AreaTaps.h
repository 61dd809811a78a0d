#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace imaging {

// For each destination index along one side: the first source index it reads and the
// weights of the consecutive source pixels from there (summing to 1).
struct Taps {
    std::vector<int> first;
    std::vector<size_t> start; // one more entry than first: weights of i are [start[i], start[i+1])
    std::vector<float> weights;
};

// Area averaging of a side that shrinks from `from` to `to` pixels: destination pixel i
// covers the source interval [i * from / to, (i + 1) * from / to), partly covered source
// pixels weighing by the part covered.
Taps AreaTaps(int from, int to);

// One row of B, G, R, 0 pixels resampled along x into blue, green, red floats.
void StretchRow(const uint32_t* __restrict in, const Taps& taps, float* __restrict out);

} // namespace imaging
