#pragma once

#include <cstdint>

namespace pvmp3 {

// Draws one vertical bar per level (0..1) rising from the bottom of a width x height 32-bit
// picture (blue, green, red, unused byte in memory order; `stride` pixels per row), on black,
// green at the foot turning yellow and then red towards the top. The bars share the width
// equally, one pixel apart, and the picture is centred; when the bars outnumber the pixel
// columns only the first `width` are drawn. Nothing outside the width x height area is written.
void drawLevelBars(const float* levels, int count, uint32_t* pixels, int width, int height,
                   int stride);

} // namespace pvmp3
