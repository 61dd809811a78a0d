// "Triangular shred to top left": a grid of small right triangles, one around every node of
// an (S2 + 1) x (S2 + 1) grid, each growing with its right angle moving up and left until
// neighbouring triangles close the cells between them.

#include "Shreds.h"

#include "../ClipAndDraw.h"
#include "../Triangles.h"

namespace effects::shreds {

void TriangularShredToTopLeft(EFFECT_PARAMS)
{
    const auto e = ComputeProgressExtents(r, step, progress);
    const int32_t s2 = e.S > 1 ? e.S / 2 : e.S;
    Region region(display.width(), display.height());
    if (s2 <= 0) {
        // No grid for a bitmap this small (or a Step below the callers' range): cut to the
        // Image at the end instead of dividing by zero.
        if (progress >= 100)
            region.addRect(0, 0, e.W, e.H);
        ClipAndDraw(display, image, region);
        return;
    }
    const int32_t x2 = e.X / s2, y2 = e.Y / s2, w2 = e.W / s2, h2 = e.H / s2;
    // The grid nodes' triangles only reach S2 x W2 across and S2 x H2 down: where W or H is
    // not a multiple of S2 a strip along the right or bottom edge stays partly uncovered.
    for (int32_t c = s2; c >= 0; --c) {
        for (int32_t d = s2; d >= 0; --d) {
            // TriangleRegion(nx - X2, ny - Y2, nx + X2, ny - Y2, nx - X2, ny + Y2).
            const int32_t nx = d * w2, ny = c * h2;
            AddCornerTriangle(region, nx - x2, ny - y2, 2 * x2, 2 * y2);
        }
    }
    ClipAndDraw(display, image, region);
}

} // namespace effects::shreds
