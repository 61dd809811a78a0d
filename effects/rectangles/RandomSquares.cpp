#include "Rectangles.h"

#include "../ClipAndDraw.h"
#include "../Grid.h"
#include "../Random.h"

namespace effects::rectangles {

// Squares 2s wide centred on the nodes of an s grid, each shown when its draw is below the
// progress. The generator is reseeded with W x H at every call, so the same squares come
// for the same size and a square once shown stays shown at every higher progress. It is
// left after exactly one draw per grid node.
void RandomSquaresAppear(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    RandSeed = uint32_t(e.W) * uint32_t(e.H);
    const int32_t s = e.S > 1 ? e.S / 2 : e.S;
    if (s <= 0) {
        DrawCut(display, image, progress);
        return;
    }
    Region region(display.width(), display.height());
    for (int32_t x = 0; x < e.W; x += s)
        for (int32_t y = 0; y < e.H; y += s)
            if (int64_t(Random(100)) < progress)
                region.addRect(x - s, y - s, x + s, y + s);
    ClipAndDraw(display, image, region);
}

} // namespace effects::rectangles
