/*
 * Blends each straight-alpha pixel over white, rounding every channel to the nearest value.
 */
#include "AlphaOnWhite.h"

namespace imaging {

void CompositeOnWhite(const uint32_t* in, uint32_t* out, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = in[i];
        const uint32_t a = p >> 24;
        if (a == 255) {
            out[i] = p & 0x00ffffffu;
            continue;
        }
        // With a = 0, white is 65025, so each channel is (65025 + 127) / 255 = 255.
        const uint32_t white = 255 * (255 - a);
        const uint32_t b = ((p & 0xff) * a + white + 127) / 255;
        const uint32_t g = (((p >> 8) & 0xff) * a + white + 127) / 255;
        const uint32_t r = (((p >> 16) & 0xff) * a + white + 127) / 255;
        out[i] = (r << 16) | (g << 8) | b;
    }
}

} // namespace imaging
