#include "Shreds.h"

#include "ShredRegion.h"
#include "SpeckleRegion.h"

#include "../ClipAndDraw.h"

namespace effects::shred {
namespace {

enum class Builder { Shred, Speckle };

// Which reaches an effect passes to its region builder.
enum class Reach { X, Y, Both };

// Draws the Image through the shred or speckle region for this progress.
void drawRagged(FrameBitmap& display, const FrameBitmap& image, const Rect& r, int step,
                int progress, Builder builder, Reach reach, int hMode, int vMode)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    const int32_t xp = reach == Reach::Y ? 0 : e.X;
    const int32_t yp = reach == Reach::X ? 0 : e.Y;
    const Region region = builder == Builder::Shred ? ShredRegion(xp, yp, e.W, e.H, hMode, vMode)
                                                    : SpeckleRegion(xp, yp, e.W, e.H, hMode, vMode);
    ClipAndDraw(display, image, region);
}

} // namespace

#define RAGGED_EFFECT(name, builder, reach, hMode, vMode)                                          \
    void name(EFFECT_PARAMS)                                                                       \
    {                                                                                              \
        drawRagged(display, image, r, step, progress, Builder::builder, Reach::reach, hMode,       \
                   vMode);                                                                         \
    }

RAGGED_EFFECT(UnevenShredFromRight, Shred, X, 1, 0)
RAGGED_EFFECT(UnevenShredFromLeft, Shred, X, 2, 0)
RAGGED_EFFECT(UnevenShredOutFromMiddleHoriz, Shred, X, 3, 0)
RAGGED_EFFECT(UnevenShredInToMiddleHoriz, Shred, X, 4, 0)
RAGGED_EFFECT(UnvenShredFromBottom, Shred, Y, 0, 1)
RAGGED_EFFECT(UnevenShredFromTop, Shred, Y, 0, 2)
RAGGED_EFFECT(UnevenShredFromHorizon, Shred, Y, 0, 3)
RAGGED_EFFECT(UnevenShredInToHorizon, Shred, Y, 0, 4)
RAGGED_EFFECT(UnevenShredFromBottomAndRight, Shred, Both, 1, 1)
RAGGED_EFFECT(UnevenShredFromTopAndRight, Shred, Both, 1, 2)
RAGGED_EFFECT(UnevenShredFromBottomAndLeft, Shred, Both, 2, 1)
RAGGED_EFFECT(UnevenShredFromTopAndLeft, Shred, Both, 2, 2)
RAGGED_EFFECT(UnevenShredFromHorizAndRight, Shred, Both, 1, 3)
RAGGED_EFFECT(UnevenShredFromHorizAndLeft, Shred, Both, 2, 3)
RAGGED_EFFECT(UnevenShredFromBottomAndVertMiddle, Shred, Both, 3, 1)
RAGGED_EFFECT(UnevenShredFromTopAndVertMiddle, Shred, Both, 3, 2)
RAGGED_EFFECT(UnevenShredFromCentre, Shred, Both, 3, 3)
RAGGED_EFFECT(UnevenShredToCentre, Shred, Both, 4, 4)
RAGGED_EFFECT(SpeckleAppearFromRight, Speckle, Both, 1, 0)
RAGGED_EFFECT(SpeckleAppearFromLeft, Speckle, Both, 2, 0)
RAGGED_EFFECT(SpeckleAppearFromBottom, Speckle, Both, 0, 1)
RAGGED_EFFECT(SpeckleAppearFromTop, Speckle, Both, 0, 2)

} // namespace effects::shred
