// The diagonal sweeps: the Image shows through two triangles standing on opposite edges,
// whose tips sweep along the other two edges until they meet on the top-left to
// bottom-right diagonal.

#include "Diagonals.h"

#include "../ClipAndDraw.h"
#include "../Triangles.h"

namespace effects::diagonals {

// Two triangles standing on the left and right edges; their tips sweep along the bottom and
// top edges until they meet along the top-left to bottom-right diagonal.
void DiagonalSweepFromTopLeftBottomRightAnticlockwise(EFFECT_PARAMS)
{
    const auto e = ComputeProgressExtents(r, step, progress);
    Region region(display.width(), display.height());
    AddTriangle(region, 0, e.H, 0, 0, e.X, e.H);
    AddTriangle(region, e.W, e.H, e.W, 0, e.W - e.X, 0);
    ClipAndDraw(display, image, region);
}

// Two triangles hanging from the top edge and standing on the bottom edge; their tips sweep
// down the right edge and up the left edge until they meet along the same diagonal.
void DiagonalSweepFromTopLeftBottomRightClockwise(EFFECT_PARAMS)
{
    const auto e = ComputeProgressExtents(r, step, progress);
    Region region(display.width(), display.height());
    AddTriangle(region, e.W, 0, 0, 0, e.W, e.Y);
    AddTriangle(region, e.W, e.H, 0, e.H, 0, e.H - e.Y);
    ClipAndDraw(display, image, region);
}

} // namespace effects::diagonals
