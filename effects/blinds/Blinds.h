#pragma once

#include "../TransitionEffect.h"

// Fade, pivots, blinds, random squares, rectangular shred and rectangle patterns.
namespace effects::blinds {

void Fade(EFFECT_PARAMS); // 118 "Fade"
void PivotFromTopLeft(EFFECT_PARAMS); // 119 "Pivot from top left"
void PivotFromBottomLeft(EFFECT_PARAMS); // 120 "Pivot from bottom left"
void PivotFromTopRight(EFFECT_PARAMS); // 121 "Pivot from top right"
void PivotFromBottomRight(EFFECT_PARAMS); // 122 "Pivot from bottom right"
void RandomSquaresAppear(EFFECT_PARAMS); // 127 "Random squares appear"
void BlindVertically(EFFECT_PARAMS); // 136 "Blind vertically"
void BlindHorizontally(EFFECT_PARAMS); // 137 "Blind horizontally"
void UnevenBlindFromLeft(EFFECT_PARAMS); // 138 "Uneven blind from left"
void UnevenBlindFromRight(EFFECT_PARAMS); // 139 "Uneven blind from right"
void UnevenBlindFromTop(EFFECT_PARAMS); // 140 "Uneven blind from top"
void UnevenBlindFromBottom(EFFECT_PARAMS); // 141 "Uneven blind from bottom"
void RectangularShred(EFFECT_PARAMS); // 142 "Rectangular shred"
void RectanglesApearFromLeftAndDisapearToRight(
    EFFECT_PARAMS); // 145 "Rectangles apear from left and disapear to right"
void RectanglesApearFromRightAndDisapearToLeft(
    EFFECT_PARAMS); // 146 "Rectangles apear from right and disapear to left"
void RectanglesApearFromUpAndDisapearToBottom(
    EFFECT_PARAMS); // 147 "Rectangles apear from up and disapear to bottom"
void RectanglesApearFromBottomAndDisapearToUp(
    EFFECT_PARAMS); // 148 "Rectangles apear from bottom and disapear to up"

} // namespace effects::blinds
