#pragma once

#include "Bitmap.h"

namespace imaging {

// Turns the bitmap in place a quarter turn anticlockwise: the pixel in row r, column c of
// the result is the pixel in row c, column width - 1 - r before the turn, so the right-hand
// column read downwards becomes the top row. Width and height are exchanged; the pixel
// format and the palette stay. Pixels move as whole units of BytesPerPixel bytes.
// A Custom format throws InvalidPixelFormat and a failed allocation std::bad_alloc; in
// both cases the bitmap is unchanged.
void RotateQuarterTurn(Bitmap& bitmap);

// The same as `turns` (taken modulo 4) calls of RotateQuarterTurn, in one pass over the
// pixels: three anticlockwise turns are done as one clockwise turn, two as a half turn.
void RotateQuarterTurns(Bitmap& bitmap, int turns);

} // namespace imaging
