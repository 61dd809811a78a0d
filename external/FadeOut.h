#pragma once

extern "C" {
#include <libavutil/frame.h>
}

#include <cstdint>

namespace mcl {

// A fade to silence over the samples [begin, end) of the sound track: the gain follows half a
// cosine period (a raised cosine) from 1 down to 0, flat at both ends, so the sound eases out
// without a click; the sample at end - 1 is silent. Samples outside the span keep their level.
struct FadeSpan {
    int64_t begin = 0;
    int64_t end = 0;

    bool empty() const { return end <= begin; }
    // The gain of the sample at position (counted from the start of the track).
    double gainAt(int64_t position) const;
};

// Applies the fade to the samples of frame, whose first sample sits at position first of the
// track. Handles the packed and planar 16-bit, 32-bit and float sample formats.
void applyFade(AVFrame* frame, int64_t first, const FadeSpan& fade);

} // namespace mcl
