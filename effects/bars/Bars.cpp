#include "Bars.h"

#include "BarRegion.h"

#include "../ClipAndDraw.h"

namespace effects::bars {
namespace {

// Draws the Image through BarRegion(xReach, yReach, W, H, snap, hMode, vMode), with the
// reaches and the snap given as multiples of the extents X, Y and the band size S.
struct Bars {
    int xTimes, yTimes; // reach = X * xTimes, Y * yTimes
    bool snap; // snap distance S, or none
    int hMode, vMode;
};

void drawBars(FrameBitmap& display, const FrameBitmap& image, const Rect& r, int step, int progress,
              const Bars& b)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    ClipAndDraw(
        display, image,
        BarRegion(b.xTimes * e.X, b.yTimes * e.Y, e.W, e.H, b.snap ? e.S : 0, b.hMode, b.vMode));
}

} // namespace

// 60 "Bars in from right"
void BarsInFromRight(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {2, 0, true, 1, 0});
}

// 61 "Bars in from left"
void BarsInFromLeft(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {2, 0, true, 2, 0});
}

// 62 "Bars left then right"
void BarsLeftThenRight(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {2, 0, true, 4, 0});
}

// 63 "Bars right then left"
void BarsRightThenLeft(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {2, 0, true, 5, 0});
}

// 64 "Bars from both sides"
void BarsFromBothSides(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {1, 0, false, 3, 0});
}

// 71 "Bars from bottom"
void BarsFromBottom(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {0, 2, true, 0, 1});
}

// 72 "Bars from top"
void BarsFromTop(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {0, 2, true, 0, 2});
}

// 73 "Bars top then bottom"
void BarsTopThenBottom(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {0, 2, true, 0, 4});
}

// 74 "Bars bottom then top"
void BarsBottomThenTop(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {0, 2, true, 0, 5});
}

// 75 "Bars from top and bottom"
void BarsFromTopAndBottom(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {0, 1, false, 0, 3});
}

// 86 "Criss Cross reveal from bottom right"
void CrissCrossRevealFromBottomRight(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {2, 2, true, 1, 1});
}

// 87 "Criss Cross reveal from top right"
void CrissCrossRevealFromTopRight(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {2, 2, true, 1, 2});
}

// 88 "Criss Cross reveal from bottom left"
void CrissCrossRevealFromBottomLeft(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {2, 2, true, 2, 1});
}

// 89 "Criss Cross reveal from top left"
void CrissCrossRevealFromTopLeft(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {2, 2, true, 2, 2});
}

// 90 "Criss Cross reveal bounce from top left"
void CrissCrossRevealBounceFromTopLeft(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {2, 2, true, 4, 4});
}

// 91 "Criss Cross reveal bounce from bottom left"
void CrissCrossRevealBounceFromBottomLeft(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {2, 2, true, 4, 5});
}

// 92 "Criss Cross reveal bounce from top right"
void CrissCrossRevealBounceFromTopRight(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {2, 2, true, 5, 4});
}

// 93 "Criss Cross reveal bounce from bottom right"
void CrissCrossRevealBounceFromBottomRight(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {2, 2, true, 5, 5});
}

// 94 "Criss Cross reveal from right top and bottom"
void CrissCrossRevealFromRightTopAndBottom(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {1, 1, true, 1, 3});
}

// 95 "Criss Cross reveal from left top and bottom"
void CrissCrossRevealFromLeftTopAndBottom(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {1, 1, true, 2, 3});
}

// 96 "Criss Cross reveal from left right and bottom"
void CrissCrossRevealFromLeftRightAndBottom(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {1, 1, true, 3, 1});
}

// 97 "Criss Cross reveal from left right and top"
void CrissCrossRevealFromLeftRightAndTop(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {1, 1, true, 3, 2});
}

// 98 "Criss Cross reveal from top left right and bottom"
void CrissCrossRevealFromTopLeftRightAndBottom(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {1, 1, false, 3, 3});
}

// 99 "Criss Cross reveal from bottom left top right": only where the patterns from the bottom right
// and from the top left meet.
void CrissCrossRevealFromBottomLeftTopRight(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    Region region = BarRegion(2 * e.X, 2 * e.Y, e.W, e.H, e.S, 1, 1);
    region.intersect(BarRegion(2 * e.X, 2 * e.Y, e.W, e.H, e.S, 2, 2));
    ClipAndDraw(display, image, region);
}

} // namespace effects::bars
