#pragma once

#include "../TransitionEffect.h"

// Random squares and the rectangle patterns: the Image shown through squares appearing at
// random, or through bands crossed with the slats of an uneven blind.
namespace effects::rectangles {

void RandomSquaresAppear(EFFECT_PARAMS); // 127 "Random squares appear"
void RectanglesAppearFromLeftAndDisappearToRight(
    EFFECT_PARAMS); // 145 "Rectangles apear from left and disapear to right"
void RectanglesAppearFromRightAndDisappearToLeft(
    EFFECT_PARAMS); // 146 "Rectangles apear from right and disapear to left"
void RectanglesAppearFromUpAndDisappearToBottom(
    EFFECT_PARAMS); // 147 "Rectangles apear from up and disapear to bottom"
void RectanglesAppearFromBottomAndDisappearToUp(
    EFFECT_PARAMS); // 148 "Rectangles apear from bottom and disapear to up"

} // namespace effects::rectangles
