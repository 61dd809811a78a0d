#include "Shreds.h"

#include "../FinishOnImage.h"
#include "../Grid.h"

namespace effects::shreds {

// Rectangles growing about the nodes of a grid of S2 x S2 cells, reaching X div S and
// Y div S on each side of their node. Every node of every grid row gets one, so together
// they are the node columns' intervals on the node rows' intervals. Where W or H is not a
// multiple of S2 the rectangles fall short of the last cells at Progress 100 (for 720 x 576,
// rows 567 to 575), and those strips keep the outgoing picture; frames larger than a disc's
// end on the whole Image.
void RectangularShred(EFFECT_PARAMS)
{
    if (FinishOnImage(display, image, r, progress))
        return;
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    if (e.S <= 0) {
        DrawCut(display, image, progress);
        return;
    }
    const int32_t x3 = e.X / e.S, y3 = e.Y / e.S;
    const int32_t s2 = e.S > 1 ? e.S / 2 : e.S;
    const int32_t w2 = e.W / s2, h2 = e.H / s2;
    DrawGrid(display, image, GridCells(s2, w2, x3, e.W), GridCells(s2, h2, y3, e.H));
}

} // namespace effects::shreds
