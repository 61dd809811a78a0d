#include "Shreds.h"

#include "SpeckleRegion.h"

#include "../ClipAndDraw.h"

namespace effects::shreds {
namespace {

// How the horizontal bands (growing across, reaching X) and the vertical bands (growing down,
// reaching Y) of one effect grow.
struct SpecklePattern {
    SpeckleMode horizontal = SpeckleMode::None;
    SpeckleMode vertical = SpeckleMode::None;
};

// Draws the Image through the speckle region for this progress.
void drawSpeckles(FrameBitmap& display, const FrameBitmap& image, const Rect& r, int step,
                  int progress, const SpecklePattern& p)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    ClipAndDraw(display, image, SpeckleRegion(e.X, e.Y, e.W, e.H, p.horizontal, p.vertical));
}

} // namespace

void SpeckleAppearFromRight(EFFECT_PARAMS)
{
    drawSpeckles(display, image, r, step, progress, {.horizontal = SpeckleMode::FromEnd});
}

void SpeckleAppearFromLeft(EFFECT_PARAMS)
{
    drawSpeckles(display, image, r, step, progress, {.horizontal = SpeckleMode::FromStart});
}

void SpeckleAppearFromBottom(EFFECT_PARAMS)
{
    drawSpeckles(display, image, r, step, progress, {.vertical = SpeckleMode::FromEnd});
}

void SpeckleAppearFromTop(EFFECT_PARAMS)
{
    drawSpeckles(display, image, r, step, progress, {.vertical = SpeckleMode::FromStart});
}

} // namespace effects::shreds
