/*
 * Copies the image into the display at the same coordinates, wherever the region has spans. Work
 * is done row by row, up to the smallest height of the three, and each span's end is capped at the
 * narrower width.
 */
#include "ClipAndDraw.h"

#include <algorithm>
#include <cstring>

namespace effects {

void ClipAndDraw(FrameBitmap& display, const FrameBitmap& image, const Region& region)
{
    const int rows = std::min({display.height(), image.height(), region.height()});
    const int cols = std::min(display.width(), image.width());
    for (int y = 0; y < rows; ++y) {
        const auto& spans = region.rowSpans(y);
        if (spans.empty())
            continue;
        uint32_t* __restrict out = display.row(y);
        const uint32_t* __restrict in = image.row(y);
        for (const Span& s : spans) {
            // The span end is exclusive and is capped at the narrower bitmap, so no pixel past
            // either width is touched at the right.
            const int x1 = std::min(s.x1, cols);
            // Spans longer than 16 pixels use memcpy; shorter ones use the plain loop below.
            if (x1 - s.x0 > 16) {
                std::memcpy(out + s.x0, in + s.x0, size_t(x1 - s.x0) * sizeof(uint32_t));
            } else {
                // Short runs (bars, squares, speckles): a plain loop beats a library call.
                for (int x = s.x0; x < x1; ++x)
                    out[x] = in[x];
            }
        }
    }
}

} // namespace effects
