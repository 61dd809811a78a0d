#pragma once

#include "../TransitionEffect.h"

// The shreds and speckles: the Image shown through ragged bands drawn from the shared
// generator (uneven shreds, speckles), or through shapes about the nodes of a grid
// (triangular and rectangular shreds).
namespace effects::shreds {

void UnevenShredFromRight(EFFECT_PARAMS); // 65 "Uneven shred from right"
void UnevenShredFromLeft(EFFECT_PARAMS); // 66 "Uneven shred from left"
void UnevenShredOutFromMiddleHoriz(EFFECT_PARAMS); // 67 "Uneven shred out from middle (horiz)"
void UnevenShredInToMiddleHoriz(EFFECT_PARAMS); // 68 "Uneven shred in to middle (horiz)"
void UnevenShredFromBottom(EFFECT_PARAMS); // 76 "Unven shred from bottom"
void UnevenShredFromTop(EFFECT_PARAMS); // 77 "Uneven shred from top"
void UnevenShredFromHorizon(EFFECT_PARAMS); // 78 "Uneven shred from horizon"
void UnevenShredInToHorizon(EFFECT_PARAMS); // 79 "Uneven shred in to horizon"
void UnevenShredFromBottomAndRight(EFFECT_PARAMS); // 100 "Uneven shred from bottom and right"
void UnevenShredFromTopAndRight(EFFECT_PARAMS); // 101 "Uneven shred from top and right"
void UnevenShredFromBottomAndLeft(EFFECT_PARAMS); // 102 "Uneven shred from bottom and left"
void UnevenShredFromTopAndLeft(EFFECT_PARAMS); // 103 "Uneven shred from top and left"
void UnevenShredFromHorizAndRight(EFFECT_PARAMS); // 104 "Uneven shred from horiz and right"
void UnevenShredFromHorizAndLeft(EFFECT_PARAMS); // 105 "Uneven shred from horiz and left"
void UnevenShredFromBottomAndVertMiddle(
    EFFECT_PARAMS); // 106 "Uneven shred from bottom and vert middle"
void UnevenShredFromTopAndVertMiddle(EFFECT_PARAMS); // 107 "Uneven shred from top and vert middle"
void UnevenShredFromCentre(EFFECT_PARAMS); // 108 "Uneven shred from centre"
void UnevenShredToCentre(EFFECT_PARAMS); // 109 "Uneven shred to centre"
void TriangularShredToTopLeft(EFFECT_PARAMS); // 117 "Triangular shred to top left"
void SpeckleAppearFromRight(EFFECT_PARAMS); // 123 "Speckle appear from right"
void SpeckleAppearFromLeft(EFFECT_PARAMS); // 124 "Speckle appear from left"
void SpeckleAppearFromBottom(EFFECT_PARAMS); // 125 "Speckle appear from bottom"
void SpeckleAppearFromTop(EFFECT_PARAMS); // 126 "Speckle appear from top"
void RectangularShred(EFFECT_PARAMS); // 142 "Rectangular shred"

} // namespace effects::shreds
