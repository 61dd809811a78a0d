/*
 * Lists the unroll, build-up and push effects, each with its effect number, through
 * PENDING_EFFECT.
 */
#include "UnrollBuildPush.h"

#include "../PendingEffect.h"

namespace effects::unroll {

// The unroll numbers 14, 15, 31 and 32 are the same ones that Unroll.h gives its functions.
PENDING_EFFECT(UnrollFromLeft, 14)
PENDING_EFFECT(UnrollFromRight, 15)
PENDING_EFFECT(BuildUpFromRight, 16)
PENDING_EFFECT(BuildUpFromLeft, 17)
PENDING_EFFECT(UnrollFromTop, 31)
PENDING_EFFECT(UnrollFromBottom, 32)
PENDING_EFFECT(BuildUpDownwards, 33)
PENDING_EFFECT(BuildUpUpwards, 34)
PENDING_EFFECT(PushRight, 128)
PENDING_EFFECT(PushLeft, 129)
PENDING_EFFECT(PushAndSqueezeRight, 130)
PENDING_EFFECT(PushAndSqueezeLeft, 131)
PENDING_EFFECT(PushDown, 132)
PENDING_EFFECT(PushUp, 133)
PENDING_EFFECT(PushAndSqeezeDown, 134)
PENDING_EFFECT(PushAndSqeezeUp, 135)

} // namespace effects::unroll
