#include "AreaTaps.h"

#include <algorithm>

namespace imaging {

// The arithmetic is done in units of 1 / to of a source pixel, so overlaps are exact.
Taps AreaTaps(int from, int to)
{
    Taps taps;
    for (int i = 0; i < to; ++i) {
        const int64_t begin = int64_t(i) * from, end = int64_t(i + 1) * from;
        const int j0 = int(begin / to), j1 = int((end - 1) / to);
        taps.first.push_back(j0);
        taps.start.push_back(taps.weights.size());
        for (int j = j0; j <= j1; ++j) {
            const int64_t overlap
                = std::min(end, int64_t(j + 1) * to) - std::max(begin, int64_t(j) * to);
            taps.weights.push_back(float(overlap) / float(from));
        }
    }
    taps.start.push_back(taps.weights.size());
    return taps;
}

void StretchRow(const uint32_t* __restrict in, const Taps& taps, float* __restrict out)
{
    const size_t count = taps.first.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t* p = in + taps.first[i];
        const float* w = taps.weights.data() + taps.start[i];
        const size_t n = taps.start[i + 1] - taps.start[i];
        float b = 0, g = 0, r = 0;
        for (size_t k = 0; k < n; ++k) {
            const uint32_t px = p[k];
            b += w[k] * float(px & 0xff);
            g += w[k] * float((px >> 8) & 0xff);
            r += w[k] * float((px >> 16) & 0xff);
        }
        out[3 * i] = b;
        out[3 * i + 1] = g;
        out[3 * i + 2] = r;
    }
}

} // namespace imaging
