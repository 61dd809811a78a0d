#include "Shreds.h"

#include "SpeckleRegion.h"

#include "../ClipAndDraw.h"

namespace effects::shreds {
namespace {

// Draws the Image through the speckle region for this progress.
void drawSpeckles(FrameBitmap& display, const FrameBitmap& image, const Rect& r, int step,
                  int progress, int hMode, int vMode)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    ClipAndDraw(display, image, SpeckleRegion(e.X, e.Y, e.W, e.H, hMode, vMode));
}

} // namespace

void SpeckleAppearFromRight(EFFECT_PARAMS)
{
    drawSpeckles(display, image, r, step, progress, 1, 0);
}

void SpeckleAppearFromLeft(EFFECT_PARAMS)
{
    drawSpeckles(display, image, r, step, progress, 2, 0);
}

void SpeckleAppearFromBottom(EFFECT_PARAMS)
{
    drawSpeckles(display, image, r, step, progress, 0, 1);
}

void SpeckleAppearFromTop(EFFECT_PARAMS)
{
    drawSpeckles(display, image, r, step, progress, 0, 2);
}

} // namespace effects::shreds
