/*
 * Applies PENDING_EFFECT, inside effects::blinds, to each effect name together with its number,
 * the same number the effect headers give beside each declaration (Fade is 118 both here and in
 * Fade.h).
 */
#include "FadePivotBlinds.h"

#include "../PendingEffect.h"

namespace effects::blinds {

// The lines run in rising number order, from 118 to 148.
PENDING_EFFECT(Fade, 118)
PENDING_EFFECT(PivotFromTopLeft, 119)
PENDING_EFFECT(PivotFromBottomLeft, 120)
PENDING_EFFECT(PivotFromTopRight, 121)
PENDING_EFFECT(PivotFromBottomRight, 122)
PENDING_EFFECT(RandomSquaresAppear, 127)
PENDING_EFFECT(BlindVertically, 136)
PENDING_EFFECT(BlindHorizontally, 137)
PENDING_EFFECT(UnevenBlindFromLeft, 138)
PENDING_EFFECT(UnevenBlindFromRight, 139)
PENDING_EFFECT(UnevenBlindFromTop, 140)
PENDING_EFFECT(UnevenBlindFromBottom, 141)
PENDING_EFFECT(RectangularShred, 142)
PENDING_EFFECT(RectanglesApearFromLeftAndDisapearToRight, 145)
PENDING_EFFECT(RectanglesApearFromRightAndDisapearToLeft, 146)
PENDING_EFFECT(RectanglesApearFromUpAndDisapearToBottom, 147)
PENDING_EFFECT(RectanglesApearFromBottomAndDisapearToUp, 148)

} // namespace effects::blinds
