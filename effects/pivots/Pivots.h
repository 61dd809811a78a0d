#pragma once

#include "../TransitionEffect.h"

// The pivots: the Image swings into place about one of its corners.
namespace effects::pivots {

void PivotFromTopLeft(EFFECT_PARAMS); // 119 "Pivot from top left"
void PivotFromBottomLeft(EFFECT_PARAMS); // 120 "Pivot from bottom left"
void PivotFromTopRight(EFFECT_PARAMS); // 121 "Pivot from top right"
void PivotFromBottomRight(EFFECT_PARAMS); // 122 "Pivot from bottom right"

} // namespace effects::pivots
