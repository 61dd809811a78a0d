/*
 * Paints a level meter. Every row is first cleared to opaque black, then each row is drawn in its
 * own colour from barColour, filling the bars whose height reaches that row.
 */
#include "VisualBars.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace pvmp3 {

namespace {

// Green at the foot (fraction 0), yellow half way, red at the top (fraction 1).
uint32_t barColour(float fraction)
{
    const auto channel
        = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    // Each channel ramps at double speed and saturates: fraction 0.25 gives red 128 and green 255,
    // 0.5 gives both 255, and 0.75 gives red 255 and green 128.
    const uint32_t red = channel(fraction * 2);
    const uint32_t green = channel((1 - fraction) * 2);
    return 0xFF000000u | red << 16 | green << 8;
}

} // namespace

void drawLevelBars(const float* levels, int count, uint32_t* pixels, int width, int height,
                   int stride)
{
    if (!pixels || width <= 0 || height <= 0 || stride < width)
        return;
    for (int y = 0; y < height; ++y)
        std::fill_n(pixels + std::ptrdiff_t(y) * stride, width, 0xFF000000u);
    const int bars = std::min(count, width);
    if (bars <= 0)
        return;
    const int pitch = width / bars;
    const int barWidth = pitch > 1 ? pitch - 1 : 1;
    // The leftover columns become the margins; e.g. width 133 with 32 bars gives pitch 4, bars 3
    // pixels wide and a left margin of 2.
    const int left = (width - pitch * bars) / 2;
    for (int y = 0; y < height; ++y) {
        const int fromBottom = height - 1 - y; // 0 on the last row
        const uint32_t colour
            = barColour(height > 1 ? float(fromBottom) / float(height - 1) : 0.0f);
        uint32_t* row = pixels + std::ptrdiff_t(y) * stride + left;
        for (int b = 0; b < bars; ++b) {
            // NaN fails the comparison and counts as 0.
            const float level = levels[b] > 0.0f ? std::min(levels[b], 1.0f) : 0.0f; // NaN too
            const int barHeight = int(std::lround(level * float(height)));
            if (fromBottom < barHeight)
                std::fill_n(row + b * pitch, barWidth, colour);
        }
    }
}

} // namespace pvmp3
