#pragma once

#include "../TransitionEffect.h"

// The rotating shapes: the Image shown through a polygon centred on the bitmap that grows
// while it turns.
namespace effects::rotations {

void RotationalRectangle(EFFECT_PARAMS); // 149 "Rotational rectangle"
void RotationalStar(EFFECT_PARAMS); // 150 "Rotational star"

} // namespace effects::rotations
