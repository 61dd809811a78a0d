#pragma once

#include "../TransitionEffect.h"

// Bar and criss-cross effects: the Image drawn through bars 5 pixels thick every 10 pixels.
namespace effects::bars {

void BarsInFromRight(EFFECT_PARAMS); // 60 "Bars in from right"
void BarsInFromLeft(EFFECT_PARAMS); // 61 "Bars in from left"
void BarsLeftThenRight(EFFECT_PARAMS); // 62 "Bars left then right"
void BarsRightThenLeft(EFFECT_PARAMS); // 63 "Bars right then left"
void BarsFromBothSides(EFFECT_PARAMS); // 64 "Bars from both sides"
void BarsFromBottom(EFFECT_PARAMS); // 71 "Bars from bottom"
void BarsFromTop(EFFECT_PARAMS); // 72 "Bars from top"
void BarsTopThenBottom(EFFECT_PARAMS); // 73 "Bars top then bottom"
void BarsBottomThenTop(EFFECT_PARAMS); // 74 "Bars bottom then top"
void BarsFromTopAndBottom(EFFECT_PARAMS); // 75 "Bars from top and bottom"
void CrissCrossRevealFromBottomRight(EFFECT_PARAMS); // 86 "Criss Cross reveal from bottom right"
void CrissCrossRevealFromTopRight(EFFECT_PARAMS); // 87 "Criss Cross reveal from top right"
void CrissCrossRevealFromBottomLeft(EFFECT_PARAMS); // 88 "Criss Cross reveal from bottom left"
void CrissCrossRevealFromTopLeft(EFFECT_PARAMS); // 89 "Criss Cross reveal from top left"
void CrissCrossRevealBounceFromTopLeft(
    EFFECT_PARAMS); // 90 "Criss Cross reveal bounce from top left"
void CrissCrossRevealBounceFromBottomLeft(
    EFFECT_PARAMS); // 91 "Criss Cross reveal bounce from bottom left"
void CrissCrossRevealBounceFromTopRight(
    EFFECT_PARAMS); // 92 "Criss Cross reveal bounce from top right"
void CrissCrossRevealBounceFromBottomRight(
    EFFECT_PARAMS); // 93 "Criss Cross reveal bounce from bottom right"
void CrissCrossRevealFromRightTopAndBottom(
    EFFECT_PARAMS); // 94 "Criss Cross reveal from right top and bottom"
void CrissCrossRevealFromLeftTopAndBottom(
    EFFECT_PARAMS); // 95 "Criss Cross reveal from left top and bottom"
void CrissCrossRevealFromLeftRightAndBottom(
    EFFECT_PARAMS); // 96 "Criss Cross reveal from left right and bottom"
void CrissCrossRevealFromLeftRightAndTop(
    EFFECT_PARAMS); // 97 "Criss Cross reveal from left right and top"
void CrissCrossRevealFromTopLeftRightAndBottom(
    EFFECT_PARAMS); // 98 "Criss Cross reveal from top left right and bottom"
void CrissCrossRevealFromBottomLeftTopRight(
    EFFECT_PARAMS); // 99 "Criss Cross reveal from bottom left top right"

} // namespace effects::bars
