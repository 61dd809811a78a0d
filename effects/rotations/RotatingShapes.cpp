// "Rotational rectangle" and "Rotational star": a polygon centred on the bitmap that grows
// with X and Y while it turns clockwise, one full turn over the transition.

#include "Rotations.h"

#include "RotatePoints.h"

#include "../ClipAndDraw.h"
#include "../RegionShapes.h"

#include <numbers>

namespace effects::rotations {
namespace {

template <size_t N>
void drawTurned(FrameBitmap& display, const FrameBitmap& image, Point (&points)[N], int32_t cx,
                int32_t cy, int progress)
{
    RotatePoints(points, N, cx, cy, progress * std::numbers::pi_v<long double> / 50);
    ClipAndDraw(display, image, PolygonRegion(display.width(), display.height(), points, N));
}

} // namespace

// A rectangle of the bitmap's aspect, X by Y (halves rounded down), about the centre.
void RotationalRectangle(EFFECT_PARAMS)
{
    const auto e = ComputeProgressExtents(r, step, progress);
    const int32_t cx = h(e.W), cy = h(e.H), hx = h(e.X), hy = h(e.Y);
    Point points[]
        = {{cx - hx, cy - hy}, {cx + hx, cy - hy}, {cx + hx, cy + hy}, {cx - hx, cy + hy}};
    drawTurned(display, image, points, cx, cy, progress);
}

// A four-pointed star: tips 2X and 2Y from the centre, inner corners h(X), h(Y) from it.
void RotationalStar(EFFECT_PARAMS)
{
    const auto e = ComputeProgressExtents(r, step, progress);
    const int32_t cx = h(e.W), cy = h(e.H), hx = h(e.X), hy = h(e.Y);
    Point points[]
        = {{cx - 2 * e.X, cy}, {cx - hx, cy - hy}, {cx, cy - 2 * e.Y}, {cx + hx, cy - hy},
           {cx + 2 * e.X, cy}, {cx + hx, cy + hy}, {cx, cy + 2 * e.Y}, {cx - hx, cy + hy}};
    drawTurned(display, image, points, cx, cy, progress);
}

} // namespace effects::rotations
