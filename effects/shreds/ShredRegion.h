#pragma once

#include "../Region.h"

#include <cstdint>

namespace effects::shreds {

// How the bands of one direction grow. The horizontal bands grow across, from the left side
// (the start of their axis) or the right side (its end); the vertical bands grow down, from
// the top (start) or the bottom (end).
enum class ShredMode { None, FromEnd, FromStart, OutFromMiddle, InToMiddle };

// The ragged shape of the uneven shred effects: bands 5 pixels apart whose edges stop at
// the reach (xp across, yp down) plus a jitter r1 - r2 drawn from the shared generator; a
// direction without bands ignores its reach. Every band makes two draws (FromEnd and
// FromStart) or four (the middle modes) in order r1, r2, r3, r4, even when the jitter range
// is 0; the horizontal bands draw first. The result is a width x height region.
Region ShredRegion(int32_t xp, int32_t yp, int32_t width, int32_t height, ShredMode horizontal,
                   ShredMode vertical);

} // namespace effects::shreds
