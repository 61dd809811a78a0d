/*
 * Invokes PENDING_EFFECT once for each uneven shred and speckle effect, pairing each name with its
 * number. These are the same numbers that Shreds.h notes beside those effects.
 */
#include "ShredSpeckle.h"

#include "../PendingEffect.h"

namespace effects::shred {

// Numbers 65 to 68 are the horizontal shreds, 76 to 79 the vertical ones, 100 to 109 the
// two-direction ones, and 123 to 126 the speckles.
PENDING_EFFECT(UnevenShredFromRight, 65)
PENDING_EFFECT(UnevenShredFromLeft, 66)
PENDING_EFFECT(UnevenShredOutFromMiddleHoriz, 67)
PENDING_EFFECT(UnevenShredInToMiddleHoriz, 68)
PENDING_EFFECT(UnvenShredFromBottom, 76)
PENDING_EFFECT(UnevenShredFromTop, 77)
PENDING_EFFECT(UnevenShredFromHorizon, 78)
PENDING_EFFECT(UnevenShredInToHorizon, 79)
PENDING_EFFECT(UnevenShredFromBottomAndRight, 100)
PENDING_EFFECT(UnevenShredFromTopAndRight, 101)
PENDING_EFFECT(UnevenShredFromBottomAndLeft, 102)
PENDING_EFFECT(UnevenShredFromTopAndLeft, 103)
PENDING_EFFECT(UnevenShredFromHorizAndRight, 104)
PENDING_EFFECT(UnevenShredFromHorizAndLeft, 105)
PENDING_EFFECT(UnevenShredFromBottomAndVertMiddle, 106)
PENDING_EFFECT(UnevenShredFromTopAndVertMiddle, 107)
PENDING_EFFECT(UnevenShredFromCentre, 108)
PENDING_EFFECT(UnevenShredToCentre, 109)
PENDING_EFFECT(SpeckleAppearFromRight, 123)
PENDING_EFFECT(SpeckleAppearFromLeft, 124)
PENDING_EFFECT(SpeckleAppearFromBottom, 125)
PENDING_EFFECT(SpeckleAppearFromTop, 126)

} // namespace effects::shred
