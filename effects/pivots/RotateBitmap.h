#pragma once

#include "../FrameBitmap.h"

#include <cstdint>

namespace effects::pivots {

// sin and cos of an angle in 16.16 fixed point, each truncated toward zero.
struct FixedTurn {
    int32_t Sn = 0;
    int32_t Cs = 0;
};

// The angle, in extended precision, is computed by the caller; see PivotTurn.
FixedTurn FixedTurnOf(long double angle);

// The pivots' turn at a progress: a quarter turn at 0 down to none at 100,
// angle = (100 - progress) * pi / 200.
FixedTurn PivotTurn(int progress);

// Inverse rotation about (cx, cy): every Display pixel (col, row) of the Image's size takes
// the Image pixel at
//   sx = cx + ((dx * Cs - dy * Sn) >> 16),  sy = cy + ((dx * Sn + dy * Cs) >> 16),
// with dx = col - cx, dy = row - cy, when that lies inside the Image, and keeps its value
// otherwise. The products and sums are 32-bit signed integers (wrapping, for bitmaps so
// large that they overflow) and >> 16 is an arithmetic shift.
void RotateBitmap(FrameBitmap& display, const FrameBitmap& image, int32_t cx, int32_t cy,
                  FixedTurn turn);

} // namespace effects::pivots
