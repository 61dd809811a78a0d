#pragma once

#include "../TransitionEffect.h"

// The diagonal reveals and sweeps: the Image shown through triangles anchored on the
// bitmap's edges and corners.
namespace effects::diagonals {

void RevealDiagonalFromTopLeft(EFFECT_PARAMS); // 110 "Reveal diagonal from top left"
void RevealDiagonalFromTopRight(EFFECT_PARAMS); // 111 "Reveal diagonal from top right"
void RevealDiagonalFromBottomLeft(EFFECT_PARAMS); // 112 "Reveal diagonal from bottom left"
void RevealDiagonalFromBottomRight(EFFECT_PARAMS); // 113 "Reveal diagonal from bottom right"
void DiagonalSweepFromTopLeftBottomRightAnticlockwise(
    EFFECT_PARAMS); // 114 "Diagonal sweep from top left bottom right anticlockwise"
void DiagonalSweepFromTopLeftBottomRightClockwise(
    EFFECT_PARAMS); // 115 "Diagonal sweep from top left bottom right clockwise"

} // namespace effects::diagonals
