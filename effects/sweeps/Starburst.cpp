#include "Sweeps.h"

#include "../ClipAndDraw.h"
#include "../Triangles.h"

namespace effects::sweeps {

// Four wedges anchored at the centre, each at one corner, sweeping along the top edge from
// the left, down the right edge, along the bottom edge from the right and up the left edge:
// they turn clockwise together and tile the bitmap at the end.
void StarburstClockwiseFromCenter(EFFECT_PARAMS)
{
    const auto e = ComputeProgressExtents(r, step, progress);
    const int32_t cx = h(e.W), cy = h(e.H);
    Region region(display.width(), display.height());
    AddTriangle(region, cx, cy, 0, e.H, 0, e.H - e.Y);
    AddTriangle(region, 0, 0, e.X, 0, cx, cy);
    AddTriangle(region, e.W - e.X, e.H, cx, cy, e.W, e.H);
    AddTriangle(region, cx, cy, e.W, 0, e.W, e.Y);
    ClipAndDraw(display, image, region);
}

} // namespace effects::sweeps
