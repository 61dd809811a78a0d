#include "Bars.h"

#include "BarRegion.h"

#include "../ClipAndDraw.h"

namespace effects::bars {
namespace {

// The bars of one effect: the reaches as multiples of the extents X and Y, the snap distance
// the band size S or none, and how the horizontal and the vertical bars grow.
struct BarPattern {
    int xTimes = 0; // horizontal reach X * xTimes
    int yTimes = 0; // vertical reach Y * yTimes
    bool snap = false;
    BarMode horizontal = BarMode::None;
    BarMode vertical = BarMode::None;
};

void drawBars(FrameBitmap& display, const FrameBitmap& image, const Rect& r, int step, int progress,
              const BarPattern& b)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    ClipAndDraw(display, image,
                BarRegion(b.xTimes * e.X, b.yTimes * e.Y, e.W, e.H, b.snap ? e.S : 0, b.horizontal,
                          b.vertical));
}

} // namespace

// 60 "Bars in from right"
void BarsInFromRight(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress,
             {.xTimes = 2, .snap = true, .horizontal = BarMode::FromEnd});
}

// 61 "Bars in from left"
void BarsInFromLeft(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress,
             {.xTimes = 2, .snap = true, .horizontal = BarMode::FromStart});
}

// 62 "Bars left then right"
void BarsLeftThenRight(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress,
             {.xTimes = 2, .snap = true, .horizontal = BarMode::StartThenEnd});
}

// 63 "Bars right then left"
void BarsRightThenLeft(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress,
             {.xTimes = 2, .snap = true, .horizontal = BarMode::EndThenStart});
}

// 64 "Bars from both sides"
void BarsFromBothSides(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {.xTimes = 1, .horizontal = BarMode::FromBothEnds});
}

// 71 "Bars from bottom"
void BarsFromBottom(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress,
             {.yTimes = 2, .snap = true, .vertical = BarMode::FromEnd});
}

// 72 "Bars from top"
void BarsFromTop(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress,
             {.yTimes = 2, .snap = true, .vertical = BarMode::FromStart});
}

// 73 "Bars top then bottom"
void BarsTopThenBottom(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress,
             {.yTimes = 2, .snap = true, .vertical = BarMode::StartThenEnd});
}

// 74 "Bars bottom then top"
void BarsBottomThenTop(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress,
             {.yTimes = 2, .snap = true, .vertical = BarMode::EndThenStart});
}

// 75 "Bars from top and bottom"
void BarsFromTopAndBottom(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress, {.yTimes = 1, .vertical = BarMode::FromBothEnds});
}

// 86 "Criss Cross reveal from bottom right"
void CrissCrossRevealFromBottomRight(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress,
             {.xTimes = 2,
              .yTimes = 2,
              .snap = true,
              .horizontal = BarMode::FromEnd,
              .vertical = BarMode::FromEnd});
}

// 87 "Criss Cross reveal from top right"
void CrissCrossRevealFromTopRight(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress,
             {.xTimes = 2,
              .yTimes = 2,
              .snap = true,
              .horizontal = BarMode::FromEnd,
              .vertical = BarMode::FromStart});
}

// 88 "Criss Cross reveal from bottom left"
void CrissCrossRevealFromBottomLeft(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress,
             {.xTimes = 2,
              .yTimes = 2,
              .snap = true,
              .horizontal = BarMode::FromStart,
              .vertical = BarMode::FromEnd});
}

// 89 "Criss Cross reveal from top left"
void CrissCrossRevealFromTopLeft(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress,
             {.xTimes = 2,
              .yTimes = 2,
              .snap = true,
              .horizontal = BarMode::FromStart,
              .vertical = BarMode::FromStart});
}

// 90 "Criss Cross reveal bounce from top left"
void CrissCrossRevealBounceFromTopLeft(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress,
             {.xTimes = 2,
              .yTimes = 2,
              .snap = true,
              .horizontal = BarMode::StartThenEnd,
              .vertical = BarMode::StartThenEnd});
}

// 91 "Criss Cross reveal bounce from bottom left"
void CrissCrossRevealBounceFromBottomLeft(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress,
             {.xTimes = 2,
              .yTimes = 2,
              .snap = true,
              .horizontal = BarMode::StartThenEnd,
              .vertical = BarMode::EndThenStart});
}

// 92 "Criss Cross reveal bounce from top right"
void CrissCrossRevealBounceFromTopRight(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress,
             {.xTimes = 2,
              .yTimes = 2,
              .snap = true,
              .horizontal = BarMode::EndThenStart,
              .vertical = BarMode::StartThenEnd});
}

// 93 "Criss Cross reveal bounce from bottom right"
void CrissCrossRevealBounceFromBottomRight(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress,
             {.xTimes = 2,
              .yTimes = 2,
              .snap = true,
              .horizontal = BarMode::EndThenStart,
              .vertical = BarMode::EndThenStart});
}

// 94 "Criss Cross reveal from right top and bottom"
void CrissCrossRevealFromRightTopAndBottom(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress,
             {.xTimes = 1,
              .yTimes = 1,
              .snap = true,
              .horizontal = BarMode::FromEnd,
              .vertical = BarMode::FromBothEnds});
}

// 95 "Criss Cross reveal from left top and bottom"
void CrissCrossRevealFromLeftTopAndBottom(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress,
             {.xTimes = 1,
              .yTimes = 1,
              .snap = true,
              .horizontal = BarMode::FromStart,
              .vertical = BarMode::FromBothEnds});
}

// 96 "Criss Cross reveal from left right and bottom"
void CrissCrossRevealFromLeftRightAndBottom(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress,
             {.xTimes = 1,
              .yTimes = 1,
              .snap = true,
              .horizontal = BarMode::FromBothEnds,
              .vertical = BarMode::FromEnd});
}

// 97 "Criss Cross reveal from left right and top"
void CrissCrossRevealFromLeftRightAndTop(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress,
             {.xTimes = 1,
              .yTimes = 1,
              .snap = true,
              .horizontal = BarMode::FromBothEnds,
              .vertical = BarMode::FromStart});
}

// 98 "Criss Cross reveal from top left right and bottom"
void CrissCrossRevealFromTopLeftRightAndBottom(EFFECT_PARAMS)
{
    drawBars(display, image, r, step, progress,
             {.xTimes = 1,
              .yTimes = 1,
              .horizontal = BarMode::FromBothEnds,
              .vertical = BarMode::FromBothEnds});
}

// 99 "Criss Cross reveal from bottom left top right": only where the patterns from the bottom right
// and from the top left meet.
void CrissCrossRevealFromBottomLeftTopRight(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    Region region = BarRegion(2 * e.X, 2 * e.Y, e.W, e.H, e.S, BarMode::FromEnd, BarMode::FromEnd);
    region.intersect(
        BarRegion(2 * e.X, 2 * e.Y, e.W, e.H, e.S, BarMode::FromStart, BarMode::FromStart));
    ClipAndDraw(display, image, region);
}

} // namespace effects::bars
