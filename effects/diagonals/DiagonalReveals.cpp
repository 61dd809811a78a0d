// The diagonal reveals, the diagonal sweeps and the starburst: the Image shows through one,
// two or four triangles anchored on the bitmap's edges and corners.

#include "../curves/Curves.h"

#include "../ClipAndDraw.h"
#include "../sweeps/Fan.h"

namespace effects::curves {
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

// Two triangles standing on the left and right edges; their tips sweep along the bottom and
// top edges until they meet along the top-left to bottom-right diagonal.
void DiagonalSweepFromTopLeftBottomRightAnticlockwise(EFFECT_PARAMS)
{
    const auto e = ComputeProgressExtents(r, step, progress);
    Region region(display.width(), display.height());
    AddTriangle(region, 0, e.H, 0, 0, e.X, e.H);
    AddTriangle(region, e.W, e.H, e.W, 0, e.W - e.X, 0);
    ClipAndDraw(display, image, region);
}

// Two triangles hanging from the top edge and standing on the bottom edge; their tips sweep
// down the right edge and up the left edge until they meet along the same diagonal.
void DiagonalSweepFromTopLeftBottomRightClockwise(EFFECT_PARAMS)
{
    const auto e = ComputeProgressExtents(r, step, progress);
    Region region(display.width(), display.height());
    AddTriangle(region, e.W, 0, 0, 0, e.W, e.Y);
    AddTriangle(region, e.W, e.H, 0, e.H, 0, e.H - e.Y);
    ClipAndDraw(display, image, region);
}

// Four wedges anchored at the centre, each at one corner, sweeping along the top edge from
// the left, down the right edge, along the bottom edge from the right and up the left edge:
// they turn clockwise together and tile the bitmap at the end.
void StarburstClockwiseFromCenter(EFFECT_PARAMS)
{
    const auto e = ComputeProgressExtents(r, step, progress);
    const int32_t cx = h(e.W), cy = h(e.H);
    Region region(display.width(), display.height());
    AddTriangle(region, cx, cy, 0, e.H, 0, e.H - e.Y);
    AddTriangle(region, 0, 0, e.X, 0, cx, cy);
    AddTriangle(region, e.W - e.X, e.H, cx, cy, e.W, e.H);
    AddTriangle(region, cx, cy, e.W, 0, e.W, e.Y);
    ClipAndDraw(display, image, region);
}

} // namespace effects::curves
