#pragma once

#include "../TransitionEffect.h"

// The unrolls: the Image shown up to an edge, with a mirrored roll of it just beyond.
namespace effects::unroll {

void UnrollFromLeft(EFFECT_PARAMS); // 14 "Unroll from left"
void UnrollFromRight(EFFECT_PARAMS); // 15 "Unroll from right"
void UnrollFromTop(EFFECT_PARAMS); // 31 "Unroll from top"
void UnrollFromBottom(EFFECT_PARAMS); // 32 "Unroll from bottom"

} // namespace effects::unroll
