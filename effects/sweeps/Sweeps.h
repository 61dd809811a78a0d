#pragma once

#include "../TransitionEffect.h"

// The sweeps and the starburst: the Image shown through shapes that turn about the centre
// of the bitmap until they cover it.
namespace effects::sweeps {

void StarburstClockwiseFromCenter(EFFECT_PARAMS); // 116 "Starburst clockwise from center"
void SweepClockwise(EFFECT_PARAMS); // 143 "Sweep clockwise"
void SweepAnticlockwise(EFFECT_PARAMS); // 144 "Sweep anticlockwise"

} // namespace effects::sweeps
