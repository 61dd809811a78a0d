#pragma once

#include "../TransitionEffect.h"

// The fade: the Image mixed into the Display by the progress percentage.
namespace effects::fade {

void Fade(EFFECT_PARAMS); // 118 "Fade"

} // namespace effects::fade
