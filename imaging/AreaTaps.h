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

// Taps along a row with every destination pixel reading the same number of source pixels,
// `run`: the weights of destination pixel i are [i * run, (i + 1) * run). With one length for
// every pixel, one loop sums several destination pixels side by side.
struct RowTaps {
    std::vector<int> first;
    std::vector<float> weights;
    size_t run = 0;
};

// The taps of a row `from` pixels wide, each destination pixel's run widened to the longest
// with zero weights (before it where the run would pass the row's end). Adding a zero
// weight's product leaves a sum as it was, so the sums are the same to the bit.
RowTaps EvenRowTaps(const Taps& taps, int from);

// One row of B, G, R, 0 pixels resampled along x into blue, green, red floats.
void StretchRow(const uint32_t* __restrict in, const RowTaps& taps, float* __restrict out);

} // namespace imaging
