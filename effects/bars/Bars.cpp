#include "Bars.h"

#include "../PendingEffect.h"

namespace effects::bars {

PENDING_EFFECT(BarsInFromRight, 60)
PENDING_EFFECT(BarsInFromLeft, 61)
PENDING_EFFECT(BarsLeftThenRight, 62)
PENDING_EFFECT(BarsRightThenLeft, 63)
PENDING_EFFECT(BarsFromBothSides, 64)
PENDING_EFFECT(BarsFromBottom, 71)
PENDING_EFFECT(BarsFromTop, 72)
PENDING_EFFECT(BarsTopThenBottom, 73)
PENDING_EFFECT(BarsBottomThenTop, 74)
PENDING_EFFECT(BarsFromTopAndBottom, 75)
PENDING_EFFECT(CrissCrossRevealFromBottomRight, 86)
PENDING_EFFECT(CrissCrossRevealFromTopRight, 87)
PENDING_EFFECT(CrissCrossRevealFromBottomLeft, 88)
PENDING_EFFECT(CrissCrossRevealFromTopLeft, 89)
PENDING_EFFECT(CrissCrossRevealBounceFromTopLeft, 90)
PENDING_EFFECT(CrissCrossRevealBounceFromBottomLeft, 91)
PENDING_EFFECT(CrissCrossRevealBounceFromTopRight, 92)
PENDING_EFFECT(CrissCrossRevealBounceFromBottomRight, 93)
PENDING_EFFECT(CrissCrossRevealFromRightTopAndBottom, 94)
PENDING_EFFECT(CrissCrossRevealFromLeftTopAndBottom, 95)
PENDING_EFFECT(CrissCrossRevealFromLeftRightAndBottom, 96)
PENDING_EFFECT(CrissCrossRevealFromLeftRightAndTop, 97)
PENDING_EFFECT(CrissCrossRevealFromTopLeftRightAndBottom, 98)
PENDING_EFFECT(CrissCrossRevealFromBottomLeftTopRight, 99)

} // namespace effects::bars
