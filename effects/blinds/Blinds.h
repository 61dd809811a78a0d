#pragma once

#include "../TransitionEffect.h"

// The blinds: the Image shown through slats, evenly spaced or spaced by the progress.
namespace effects::blinds {

void BlindVertically(EFFECT_PARAMS); // 136 "Blind vertically"
void BlindHorizontally(EFFECT_PARAMS); // 137 "Blind horizontally"
void UnevenBlindFromLeft(EFFECT_PARAMS); // 138 "Uneven blind from left"
void UnevenBlindFromRight(EFFECT_PARAMS); // 139 "Uneven blind from right"
void UnevenBlindFromTop(EFFECT_PARAMS); // 140 "Uneven blind from top"
void UnevenBlindFromBottom(EFFECT_PARAMS); // 141 "Uneven blind from bottom"

} // namespace effects::blinds
