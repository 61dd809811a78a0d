#include "Rectangles.h"

#include "../Grid.h"

namespace effects::rectangles {
namespace {

// The union of bands 2d thick centred every P1 = (H or W) div S pixels, d = P1 x Progress
// div 200, and of the slats of an uneven blind. The bands cross the bitmap (whole rows, or
// whole columns) and the slats run along it, so the union is two grids drawn one after the
// other. A zero spacing of either leaves no room for the pattern (see DrawCut); at Progress
// 0 the slat spacing is 0 and nothing is drawn.
void drawPattern(FrameBitmap& display, const FrameBitmap& image, const Rect& r, int step,
                 int progress, bool bandsAcross, bool slatsForward)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    const int32_t bandAxis = bandsAcross ? e.H : e.W, slatAxis = bandsAcross ? e.W : e.H;
    const int32_t p1 = e.S > 0 ? bandAxis / e.S : 0;
    const int32_t spacing = bandsAcross ? e.X : e.Y;
    if (p1 <= 0 || spacing <= 0) {
        DrawCut(display, image, progress);
        return;
    }
    const int32_t d = ProgressPart(p1, progress, 200);
    const Intervals bands = RepeatedSlat(p1 / 2 - d, p1 / 2 + d, p1, true, bandAxis);

    const int32_t part = ProgressPart(spacing, progress);
    const Intervals slats = slatsForward
        ? RepeatedSlat(0, part, spacing, true, slatAxis)
        : RepeatedSlat(slatAxis - part, slatAxis, spacing, false, slatAxis);

    if (bandsAcross) {
        DrawGrid(display, image, WholeAxis(e.W), bands);
        DrawGrid(display, image, slats, WholeAxis(e.H));
    } else {
        DrawGrid(display, image, bands, WholeAxis(e.H));
        DrawGrid(display, image, WholeAxis(e.W), slats);
    }
}

} // namespace

// Bands across, slats of "Uneven blind from left" / "from right".
void RectanglesAppearFromLeftAndDisappearToRight(EFFECT_PARAMS)
{
    drawPattern(display, image, r, step, progress, true, true);
}

void RectanglesAppearFromRightAndDisappearToLeft(EFFECT_PARAMS)
{
    drawPattern(display, image, r, step, progress, true, false);
}

// Bands down, slats of "Uneven blind from top" / "from bottom".
void RectanglesAppearFromUpAndDisappearToBottom(EFFECT_PARAMS)
{
    drawPattern(display, image, r, step, progress, false, true);
}

void RectanglesAppearFromBottomAndDisappearToUp(EFFECT_PARAMS)
{
    drawPattern(display, image, r, step, progress, false, false);
}

} // namespace effects::rectangles
