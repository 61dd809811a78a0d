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
            int x1 = std::min(s.x1, cols);
            if (s.x0 < x1)
                std::memcpy(out + s.x0, in + s.x0, size_t(x1 - s.x0) * sizeof(uint32_t));
        }
    }
}

} // namespace effects
