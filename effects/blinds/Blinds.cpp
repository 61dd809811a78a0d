#include "Blinds.h"

#include "../Grid.h"

namespace effects::blinds {
namespace {

enum class Axis { Columns, Rows };

// Draws slats across the whole bitmap, repeated every `period` pixels along the axis from
// the first one [lo, hi). A period of 0 leaves no room for slats (see DrawCut).
void drawSlats(FrameBitmap& display, const FrameBitmap& image, const ProgressExtents& e,
               int progress, Axis axis, int32_t lo, int32_t hi, int32_t period, bool forward)
{
    if (period <= 0) {
        DrawCut(display, image, progress);
        return;
    }
    if (axis == Axis::Columns)
        DrawGrid(display, image, RepeatedSlat(lo, hi, period, forward, e.W), WholeAxis(e.H));
    else
        DrawGrid(display, image, WholeAxis(e.W), RepeatedSlat(lo, hi, period, forward, e.H));
}

} // namespace

// Evenly spaced blinds: a period of about a ninth of the longer side, each group of columns
// (rows) opening from its left (top) side; where the size is not a multiple of the period
// the last slat is cut by the edge.

void BlindVertically(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    const int32_t p = e.S > 0 ? e.W / e.S : 0;
    drawSlats(display, image, e, progress, Axis::Columns, 0, ProgressPart(p, progress), p, true);
}

void BlindHorizontally(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    const int32_t p = e.S > 0 ? e.H / e.S : 0;
    drawSlats(display, image, e, progress, Axis::Rows, 0, ProgressPart(p, progress), p, true);
}

// Uneven blinds: spaced by the progress extent, so both the spacing and the slat width grow;
// at Progress 0 the spacing is 0 and nothing is drawn, at 100 one slat covers everything.

void UnevenBlindFromLeft(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    drawSlats(display, image, e, progress, Axis::Columns, 0, ProgressPart(e.X, progress), e.X,
              true);
}

void UnevenBlindFromRight(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    drawSlats(display, image, e, progress, Axis::Columns, e.W - ProgressPart(e.X, progress), e.W,
              e.X, false);
}

void UnevenBlindFromTop(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    drawSlats(display, image, e, progress, Axis::Rows, 0, ProgressPart(e.Y, progress), e.Y, true);
}

void UnevenBlindFromBottom(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    drawSlats(display, image, e, progress, Axis::Rows, e.H - ProgressPart(e.Y, progress), e.H, e.Y,
              false);
}

} // namespace effects::blinds
