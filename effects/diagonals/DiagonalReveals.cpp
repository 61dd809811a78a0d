// The diagonal reveals: the Image shows through one right triangle in a corner of the bitmap.

#include "Diagonals.h"

#include "../ClipAndDraw.h"
#include "../Triangles.h"

namespace effects::diagonals {
namespace {

void drawTriangle(FrameBitmap& display, const FrameBitmap& image, int32_t x0, int32_t y0,
                  int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    ClipAndDraw(display, image,
                TriangleRegion(display.width(), display.height(), x0, y0, x1, y1, x2, y2));
}

} // namespace

// A right triangle in one corner with legs 2X and 2Y along the two edges. Its hypotenuse
// reaches the opposite corner only at the end (legs 2W and 2H); half way through it runs
// along the other diagonal.
void RevealDiagonalFromTopLeft(EFFECT_PARAMS)
{
    const auto e = ComputeProgressExtents(r, step, progress);
    drawTriangle(display, image, 0, 0, 2 * e.X, 0, 0, 2 * e.Y);
}

void RevealDiagonalFromTopRight(EFFECT_PARAMS)
{
    const auto e = ComputeProgressExtents(r, step, progress);
    drawTriangle(display, image, e.W, 0, e.W - 2 * e.X, 0, e.W, 2 * e.Y);
}

void RevealDiagonalFromBottomLeft(EFFECT_PARAMS)
{
    const auto e = ComputeProgressExtents(r, step, progress);
    drawTriangle(display, image, 0, e.H, 2 * e.X, e.H, 0, e.H - 2 * e.Y);
}

void RevealDiagonalFromBottomRight(EFFECT_PARAMS)
{
    const auto e = ComputeProgressExtents(r, step, progress);
    drawTriangle(display, image, e.W, e.H, e.W - 2 * e.X, e.H, e.W, e.H - 2 * e.Y);
}

} // namespace effects::diagonals
