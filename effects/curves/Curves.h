#pragma once

#include "../TransitionEffect.h"

// The curved and circular reveals: the Image shown through a rounded rectangle whose curved
// end or corner moves across the bitmap.
namespace effects::curves {

void CurvedRevealFromLeft(EFFECT_PARAMS); // 58 "Curved Reveal from left"
void CurvedRevealFromRight(EFFECT_PARAMS); // 59 "Curved Reveal from right"
void CurvedRevealFromTop(EFFECT_PARAMS); // 69 "Curved Reveal from top"
void CurvedRevealFromBottom(EFFECT_PARAMS); // 70 "Curved Reveal from bottom"
void CurvedRevealFromTopLeft(EFFECT_PARAMS); // 80 "Curved reveal from top left"
void CurvedRevealFromTopRight(EFFECT_PARAMS); // 81 "Curved reveal from top right"
void CurvedRevealFromBottomLeft(EFFECT_PARAMS); // 82 "Curved reveal from bottom left"
void CurvedRevealFromBottomRight(EFFECT_PARAMS); // 83 "Curved reveal from bottom right"
void CircularRevealFromCentre(EFFECT_PARAMS); // 84 "Circular reveal from centre"
void CircularRevealToCentre(EFFECT_PARAMS); // 85 "Circular reveal to centre"

} // namespace effects::curves
