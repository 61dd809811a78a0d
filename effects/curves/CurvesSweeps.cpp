/*
 * Applies PENDING_EFFECT, inside effects::curves, to each curved, circular, diagonal, sweep and
 * rotational effect name together with its number, the same number that Curves.h and Diagonals.h
 * give beside their declarations (for example 58 and 110).
 */
#include "CurvesSweeps.h"

#include "../PendingEffect.h"

namespace effects::curves {

// The lines run in rising number order, from 58 to 150; the diagonal entries 110 to 115 are in
// this namespace with the curves.
PENDING_EFFECT(CurvedRevealFromLeft, 58)
PENDING_EFFECT(CurvedRevealFromRight, 59)
PENDING_EFFECT(CurvedRevealFromTop, 69)
PENDING_EFFECT(CurvedRevealFromBottom, 70)
PENDING_EFFECT(CurvedRevealFromTopLeft, 80)
PENDING_EFFECT(CurvedRevealFromTopRight, 81)
PENDING_EFFECT(CurvedRevealFromBottomLeft, 82)
PENDING_EFFECT(CurvedRevealFromBottomRight, 83)
PENDING_EFFECT(CircularRevealFromCentre, 84)
PENDING_EFFECT(CircularRevealToCentre, 85)
PENDING_EFFECT(RevealDiagonalFromTopLeft, 110)
PENDING_EFFECT(RevealDiagonalFromTopRight, 111)
PENDING_EFFECT(RevealDiagonalFromBottomLeft, 112)
PENDING_EFFECT(RevealDiagonalFromBottomRight, 113)
PENDING_EFFECT(DiagonalSweepFromTopLeftBottomRightAnticlockwise, 114)
PENDING_EFFECT(DiagonalSweepFromTopLeftBottomRightClockwise, 115)
PENDING_EFFECT(StarburstClockwiseFromCenter, 116)
PENDING_EFFECT(TriangularShredToTopLeft, 117)
PENDING_EFFECT(SweepClockwise, 143)
PENDING_EFFECT(SweepAnticlockwise, 144)
PENDING_EFFECT(RotationalRectangle, 149)
PENDING_EFFECT(RotationalStar, 150)

} // namespace effects::curves
