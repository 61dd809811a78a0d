/*
 * Maps each uneven shred effect to a pair of ShredModes, one for row bands growing across and one
 * for column bands growing down. Every entry point fills a ShredPattern and hands it to
 * drawShreds. drawShreds computes the progress extents and clips the Image to the ragged region
 * that ShredRegion builds from them. Effects that set only one mode leave the other at None, so
 * that direction adds no bands.
 */
#include "Shreds.h"

#include "ShredRegion.h"

#include "../ClipAndDraw.h"

namespace effects::shreds {
namespace {

// How the horizontal bands (growing across, reaching X) and the vertical bands (growing down,
// reaching Y) of one effect grow.
struct ShredPattern {
    // None is the default, so a designated initializer names only the directions an effect uses.
    ShredMode horizontal = ShredMode::None;
    ShredMode vertical = ShredMode::None;
};

// Draws the Image through the shred region for this progress.
void drawShreds(FrameBitmap& display, const FrameBitmap& image, const Rect& r, int step,
                int progress, const ShredPattern& p)
{
    // X and Y become the reach of the row and column bands; W and H size the region.
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    ClipAndDraw(display, image, ShredRegion(e.X, e.Y, e.W, e.H, p.horizontal, p.vertical));
}

} // namespace

// Row bands grow leftward from the right edge.
void UnevenShredFromRight(EFFECT_PARAMS)
{
    drawShreds(display, image, r, step, progress, {.horizontal = ShredMode::FromEnd});
}

void UnevenShredFromLeft(EFFECT_PARAMS)
{
    drawShreds(display, image, r, step, progress, {.horizontal = ShredMode::FromStart});
}

// Each row band is two pieces growing left and right out from the middle column, with separate
// jitters.
void UnevenShredOutFromMiddleHoriz(EFFECT_PARAMS)
{
    drawShreds(display, image, r, step, progress, {.horizontal = ShredMode::OutFromMiddle});
}

// Each row band has a piece growing in from either side; when the reach equals the width they meet
// at the middle.
void UnevenShredInToMiddleHoriz(EFFECT_PARAMS)
{
    drawShreds(display, image, r, step, progress, {.horizontal = ShredMode::InToMiddle});
}

void UnevenShredFromBottom(EFFECT_PARAMS)
{
    drawShreds(display, image, r, step, progress, {.vertical = ShredMode::FromEnd});
}

void UnevenShredFromTop(EFFECT_PARAMS)
{
    drawShreds(display, image, r, step, progress, {.vertical = ShredMode::FromStart});
}

// Column bands spread up and down from the middle row.
void UnevenShredFromHorizon(EFFECT_PARAMS)
{
    drawShreds(display, image, r, step, progress, {.vertical = ShredMode::OutFromMiddle});
}

void UnevenShredInToHorizon(EFFECT_PARAMS)
{
    drawShreds(display, image, r, step, progress, {.vertical = ShredMode::InToMiddle});
}

void UnevenShredFromBottomAndRight(EFFECT_PARAMS)
{
    drawShreds(display, image, r, step, progress,
               {.horizontal = ShredMode::FromEnd, .vertical = ShredMode::FromEnd});
}

void UnevenShredFromTopAndRight(EFFECT_PARAMS)
{
    drawShreds(display, image, r, step, progress,
               {.horizontal = ShredMode::FromEnd, .vertical = ShredMode::FromStart});
}

void UnevenShredFromBottomAndLeft(EFFECT_PARAMS)
{
    drawShreds(display, image, r, step, progress,
               {.horizontal = ShredMode::FromStart, .vertical = ShredMode::FromEnd});
}

void UnevenShredFromTopAndLeft(EFFECT_PARAMS)
{
    drawShreds(display, image, r, step, progress,
               {.horizontal = ShredMode::FromStart, .vertical = ShredMode::FromStart});
}

void UnevenShredFromHorizAndRight(EFFECT_PARAMS)
{
    drawShreds(display, image, r, step, progress,
               {.horizontal = ShredMode::FromEnd, .vertical = ShredMode::OutFromMiddle});
}

void UnevenShredFromHorizAndLeft(EFFECT_PARAMS)
{
    drawShreds(display, image, r, step, progress,
               {.horizontal = ShredMode::FromStart, .vertical = ShredMode::OutFromMiddle});
}

void UnevenShredFromBottomAndVertMiddle(EFFECT_PARAMS)
{
    drawShreds(display, image, r, step, progress,
               {.horizontal = ShredMode::OutFromMiddle, .vertical = ShredMode::FromEnd});
}

void UnevenShredFromTopAndVertMiddle(EFFECT_PARAMS)
{
    drawShreds(display, image, r, step, progress,
               {.horizontal = ShredMode::OutFromMiddle, .vertical = ShredMode::FromStart});
}

// Row bands spread sideways and column bands spread up and down, both from the centre.
void UnevenShredFromCentre(EFFECT_PARAMS)
{
    drawShreds(display, image, r, step, progress,
               {.horizontal = ShredMode::OutFromMiddle, .vertical = ShredMode::OutFromMiddle});
}

void UnevenShredToCentre(EFFECT_PARAMS)
{
    drawShreds(display, image, r, step, progress,
               {.horizontal = ShredMode::InToMiddle, .vertical = ShredMode::InToMiddle});
}

} // namespace effects::shreds
