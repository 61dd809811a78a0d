#pragma once

#include "effects/FrameBitmap.h"
#include "effects/Region.h"

#include <string>

namespace testing_helpers {

// A bitmap whose every pixel encodes its own position: colour bytes (salt, y, x) for
// pictures under 256 pixels wide and high, so a copied pixel tells where it came from.
inline effects::FrameBitmap Numbered(int w, int h, uint8_t salt)
{
    effects::FrameBitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.row(y)[x] = (uint32_t(salt) << 16) | (uint32_t(y & 0xff) << 8) | uint32_t(x & 0xff);
    return b;
}

// A bitmap whose pixels hold their own coordinates: x in the low 12 bits, y in the next 12,
// for bitmaps up to 4096 pixels across. The fourth byte is the salt, telling bitmaps apart.
inline effects::FrameBitmap Coordinates(int w, int h, uint8_t salt)
{
    effects::FrameBitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.row(y)[x] = (uint32_t(salt) << 24) | (uint32_t(y) << 12) | uint32_t(x);
    return b;
}
inline int CoordX(uint32_t v)
{
    return int(v & 0xfff);
}
inline int CoordY(uint32_t v)
{
    return int((v >> 12) & 0xfff);
}
inline uint8_t Salt(uint32_t v)
{
    return uint8_t(v >> 24);
}

// Draws the region as text, one line per row: '#' inside, '.' outside.
inline std::string Picture(const effects::Region& region)
{
    std::string out;
    for (int y = 0; y < region.height(); ++y) {
        for (int x = 0; x < region.width(); ++x)
            out += region.contains(x, y) ? '#' : '.';
        out += '\n';
    }
    return out;
}

} // namespace testing_helpers
