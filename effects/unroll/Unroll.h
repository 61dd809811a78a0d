#pragma once

#include "../TransitionEffect.h"

// Unroll, build-up, push and push-and-squeeze effects.
namespace effects::unroll {

void UnrollFromLeft(EFFECT_PARAMS); // 14 "Unroll from left"
void UnrollFromRight(EFFECT_PARAMS); // 15 "Unroll from right"
void BuildUpFromRight(EFFECT_PARAMS); // 16 "Build up from right"
void BuildUpFromLeft(EFFECT_PARAMS); // 17 "Build up from left"
void UnrollFromTop(EFFECT_PARAMS); // 31 "Unroll from top"
void UnrollFromBottom(EFFECT_PARAMS); // 32 "Unroll from bottom"
void BuildUpDownwards(EFFECT_PARAMS); // 33 "Expand from bottom"
void BuildUpUpwards(EFFECT_PARAMS); // 34 "Expand in from top"
void PushRight(EFFECT_PARAMS); // 128 "Push right"
void PushLeft(EFFECT_PARAMS); // 129 "Push left"
void PushAndSqueezeRight(EFFECT_PARAMS); // 130 "Push and squeeze right"
void PushAndSqueezeLeft(EFFECT_PARAMS); // 131 "Push and squeeze left"
void PushDown(EFFECT_PARAMS); // 132 "Push down"
void PushUp(EFFECT_PARAMS); // 133 "Push up"
void PushAndSqeezeDown(EFFECT_PARAMS); // 134 "Push and sqeeze down"
void PushAndSqeezeUp(EFFECT_PARAMS); // 135 "Push and sqeeze up"

} // namespace effects::unroll
