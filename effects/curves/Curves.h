#pragma once

#include "../TransitionEffect.h"

// Curved, circular, diagonal, sweep and rotating-shape effects.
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
void RevealDiagonalFromTopLeft(EFFECT_PARAMS); // 110 "Reveal diagonal from top left"
void RevealDiagonalFromTopRight(EFFECT_PARAMS); // 111 "Reveal diagonal from top right"
void RevealDiagonalFromBottomLeft(EFFECT_PARAMS); // 112 "Reveal diagonal from bottom left"
void RevealDiagonalFromBottomRight(EFFECT_PARAMS); // 113 "Reveal diagonal from bottom right"
void DiagonalSweepFromTopLeftBottomRightAnticlockwise(
    EFFECT_PARAMS); // 114 "Diagonal sweep from top left bottom right anticlockwise"
void DiagonalSweepFromTopLeftBottomRightClockwise(
    EFFECT_PARAMS); // 115 "Diagonal sweep from top left bottom right clockwise"
void StarburstClockwiseFromCenter(EFFECT_PARAMS); // 116 "Starburst clockwise from center"
void TriangularShredToTopLeft(EFFECT_PARAMS); // 117 "Triangular shred to top left"
void SweepClockwise(EFFECT_PARAMS); // 143 "Sweep clockwise"
void SweepAnticlockwise(EFFECT_PARAMS); // 144 "Sweep anticlockwise"
void RotationalRectangle(EFFECT_PARAMS); // 149 "Rotational rectangle"
void RotationalStar(EFFECT_PARAMS); // 150 "Rotational star"

} // namespace effects::curves
