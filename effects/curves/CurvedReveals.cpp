// The curved and circular reveals: the Image shows through one rounded rectangle whose
// curved corner or end moves across the bitmap. The corner ellipse is limited to the
// rectangle, so in the side reveals each end becomes a half ellipse across the whole height
// (or width); the 5 spare pixels beyond the two edges keep the first and last rows (or
// columns) inside at the end of the transition.

#include "Curves.h"

#include "../ClipAndDraw.h"
#include "../RegionShapes.h"

namespace effects::curves {
namespace {

void drawRoundRect(FrameBitmap& display, const FrameBitmap& image, int32_t l, int32_t t,
                   int32_t rgt, int32_t b, int32_t ew, int32_t eh)
{
    ClipAndDraw(display, image,
                RoundRectRegion(display.width(), display.height(), l, t, rgt, b, ew, eh));
}

} // namespace

void CurvedRevealFromLeft(EFFECT_PARAMS)
{
    const auto e = ComputeProgressExtents(r, step, progress);
    drawRoundRect(display, image, -2 * e.W, -5, 2 * e.X, e.H + 5, 2 * e.W, 2 * e.W);
}

void CurvedRevealFromRight(EFFECT_PARAMS)
{
    const auto e = ComputeProgressExtents(r, step, progress);
    drawRoundRect(display, image, e.W - 2 * e.X, -5, 3 * e.W, e.H + 5, 2 * e.W, 2 * e.W);
}

void CurvedRevealFromTop(EFFECT_PARAMS)
{
    const auto e = ComputeProgressExtents(r, step, progress);
    drawRoundRect(display, image, -5, -2 * e.H, e.W + 5, 2 * e.Y, 2 * e.H, 2 * e.H);
}

void CurvedRevealFromBottom(EFFECT_PARAMS)
{
    const auto e = ComputeProgressExtents(r, step, progress);
    drawRoundRect(display, image, -5, e.H - 2 * e.Y, e.W + 5, 3 * e.H, 2 * e.H, 2 * e.H);
}

// The four corner reveals: the rounded corner, a quarter ellipse of radii W and H, travels
// from beyond one corner of the bitmap to beyond the opposite one.
void CurvedRevealFromTopLeft(EFFECT_PARAMS)
{
    const auto e = ComputeProgressExtents(r, step, progress);
    drawRoundRect(display, image, -2 * e.W, -2 * e.H, 2 * e.X, 2 * e.Y, 2 * e.W, 2 * e.H);
}

void CurvedRevealFromTopRight(EFFECT_PARAMS)
{
    const auto e = ComputeProgressExtents(r, step, progress);
    drawRoundRect(display, image, e.W - 2 * e.X, -2 * e.H, 3 * e.W, 2 * e.Y, 2 * e.W, 2 * e.H);
}

void CurvedRevealFromBottomLeft(EFFECT_PARAMS)
{
    const auto e = ComputeProgressExtents(r, step, progress);
    drawRoundRect(display, image, -2 * e.W, e.H - 2 * e.Y, 2 * e.X, 3 * e.H, 2 * e.W, 2 * e.H);
}

// Unlike its three siblings this one rounds with an ellipse 2H wide: a narrower curve.
void CurvedRevealFromBottomRight(EFFECT_PARAMS)
{
    const auto e = ComputeProgressExtents(r, step, progress);
    drawRoundRect(display, image, e.W - 2 * e.X, e.H - 2 * e.Y, 3 * e.W, 3 * e.H, 2 * e.H, 2 * e.H);
}

// A rounded rectangle 2X by 2Y centred on the bitmap whose corner ellipse is nine tenths of
// its size: nearly an ellipse.
void CircularRevealFromCentre(EFFECT_PARAMS)
{
    const auto e = ComputeProgressExtents(r, step, progress);
    drawRoundRect(display, image, h(e.W) - e.X, h(e.H) - e.Y, h(e.W) + e.X, h(e.H) + e.Y,
                  9 * e.X / 5, 9 * e.Y / 5);
}

// The same kind of shape, starting larger than the bitmap and shrinking to its centre; the
// Image shows outside it, from the edges inwards.
void CircularRevealToCentre(EFFECT_PARAMS)
{
    const auto e = ComputeProgressExtents(r, step, progress);
    Region region = RectRegion(display.width(), display.height(), 0, 0, e.W, e.H);
    region.exclusiveOr(RoundRectRegion(display.width(), display.height(), e.X - h(e.W),
                                       e.Y - h(e.H), 3 * e.W / 2 - e.X, 3 * e.H / 2 - e.Y,
                                       9 * (e.W - e.X) / 5, 9 * (e.H - e.Y) / 5));
    ClipAndDraw(display, image, region);
}

} // namespace effects::curves
