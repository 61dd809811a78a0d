#include "Shreds.h"

#include "ShredRegion.h"

#include "../ClipAndDraw.h"

namespace effects::shreds {
namespace {

// Which reaches an effect passes to the region builder.
enum class Reach { X, Y, Both };

// Draws the Image through the shred region for this progress.
void drawShreds(FrameBitmap& display, const FrameBitmap& image, const Rect& r, int step,
                int progress, Reach reach, int hMode, int vMode)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    const int32_t xp = reach == Reach::Y ? 0 : e.X;
    const int32_t yp = reach == Reach::X ? 0 : e.Y;
    ClipAndDraw(display, image, ShredRegion(xp, yp, e.W, e.H, hMode, vMode));
}

} // namespace

#define SHRED_EFFECT(name, reach, hMode, vMode)                                                    \
    void name(EFFECT_PARAMS)                                                                       \
    {                                                                                              \
        drawShreds(display, image, r, step, progress, Reach::reach, hMode, vMode);                 \
    }

SHRED_EFFECT(UnevenShredFromRight, X, 1, 0)
SHRED_EFFECT(UnevenShredFromLeft, X, 2, 0)
SHRED_EFFECT(UnevenShredOutFromMiddleHoriz, X, 3, 0)
SHRED_EFFECT(UnevenShredInToMiddleHoriz, X, 4, 0)
SHRED_EFFECT(UnevenShredFromBottom, Y, 0, 1)
SHRED_EFFECT(UnevenShredFromTop, Y, 0, 2)
SHRED_EFFECT(UnevenShredFromHorizon, Y, 0, 3)
SHRED_EFFECT(UnevenShredInToHorizon, Y, 0, 4)
SHRED_EFFECT(UnevenShredFromBottomAndRight, Both, 1, 1)
SHRED_EFFECT(UnevenShredFromTopAndRight, Both, 1, 2)
SHRED_EFFECT(UnevenShredFromBottomAndLeft, Both, 2, 1)
SHRED_EFFECT(UnevenShredFromTopAndLeft, Both, 2, 2)
SHRED_EFFECT(UnevenShredFromHorizAndRight, Both, 1, 3)
SHRED_EFFECT(UnevenShredFromHorizAndLeft, Both, 2, 3)
SHRED_EFFECT(UnevenShredFromBottomAndVertMiddle, Both, 3, 1)
SHRED_EFFECT(UnevenShredFromTopAndVertMiddle, Both, 3, 2)
SHRED_EFFECT(UnevenShredFromCentre, Both, 3, 3)
SHRED_EFFECT(UnevenShredToCentre, Both, 4, 4)

} // namespace effects::shreds
