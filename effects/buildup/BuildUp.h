#pragma once

#include "../TransitionEffect.h"

// The build-ups: the Image shown up to an edge, with the band just beyond the edge smeared
// over the rest. Entries 33 and 34 carry the names of 18 and 25 but build up vertically.
namespace effects::buildup {

void BuildUpFromRight(EFFECT_PARAMS); // 16 "Build up from right"
void BuildUpFromLeft(EFFECT_PARAMS); // 17 "Build up from left"
void BuildUpDownwards(EFFECT_PARAMS); // 33 "Expand from bottom"
void BuildUpUpwards(EFFECT_PARAMS); // 34 "Expand in from top"

} // namespace effects::buildup
