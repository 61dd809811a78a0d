#pragma once

#include "../TransitionEffect.h"

// The pushes: the Image comes in from one side and moves, or squeezes, the Display's picture
// out of the other.
namespace effects::push {

void PushRight(EFFECT_PARAMS); // 128 "Push right"
void PushLeft(EFFECT_PARAMS); // 129 "Push left"
void PushAndSqueezeRight(EFFECT_PARAMS); // 130 "Push and squeeze right"
void PushAndSqueezeLeft(EFFECT_PARAMS); // 131 "Push and squeeze left"
void PushDown(EFFECT_PARAMS); // 132 "Push down"
void PushUp(EFFECT_PARAMS); // 133 "Push up"
void PushAndSqueezeDown(EFFECT_PARAMS); // 134 "Push and sqeeze down"
void PushAndSqueezeUp(EFFECT_PARAMS); // 135 "Push and sqeeze up"

} // namespace effects::push
