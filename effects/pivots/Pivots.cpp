#include "Pivots.h"

#include "RotateBitmap.h"

namespace effects::pivots {

// The Image swings into place about a point one pixel outside the left and top sides, or
// on the right and bottom edges themselves.

void PivotFromTopLeft(EFFECT_PARAMS)
{
    (void)step;
    (void)r;
    RotateBitmap(display, image, -1, -1, PivotTurn(progress));
}

void PivotFromBottomLeft(EFFECT_PARAMS)
{
    (void)step;
    RotateBitmap(display, image, -1, r.Bottom, PivotTurn(progress));
}

void PivotFromTopRight(EFFECT_PARAMS)
{
    (void)step;
    RotateBitmap(display, image, r.Right, -1, PivotTurn(progress));
}

void PivotFromBottomRight(EFFECT_PARAMS)
{
    (void)step;
    RotateBitmap(display, image, r.Right, r.Bottom, PivotTurn(progress));
}

} // namespace effects::pivots
