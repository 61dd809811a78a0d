// "Triangular shred to top left": a grid of small right triangles, one around every node of
// an (S2 + 1) x (S2 + 1) grid, each growing with its right angle moving up and left until
// neighbouring triangles close the cells between them.

#include "Shreds.h"

#include "../ClipAndDraw.h"
#include "../FinishOnImage.h"

#include <algorithm>
#include <cstring>

namespace effects::shreds {
namespace {

// The triangles' shape: the node (nx, ny) = (d * W2, c * H2) carries the right triangle
// (nx - X2, ny - Y2), (nx + X2, ny - Y2), (nx - X2, ny + Y2), legs 2 X2 across and 2 Y2 down.
struct Grid {
    int64_t s2, w2, h2, x2, y2;
};

int64_t floorDiv(int64_t num, int64_t den)
{
    const int64_t q = num / den;
    return (num % den != 0 && num < 0) ? q - 1 : q;
}

// How far right of its left leg a triangle reaches on its row j (0 at its top): the pixels
// whose centre lies left of the hypotenuse, which crosses the row's centre line at
// a (2b - 2j - 1) / 2b for legs a across and b down. 0 or less is nothing.
int64_t reach(int64_t a, int64_t b, int64_t j)
{
    const int64_t num = a * (2 * b - 2 * j - 1) - b, den = 2 * b;
    return num / den + (num % den != 0 && num > 0 ? 1 : 0);
}

// The reach on row y of the union of the node rows' triangles. Every triangle of a node row
// starts at nx - X2, so on one row the triangles of all node rows over it start at the same
// columns, and the widest is that of the lowest node row whose triangles have begun (the
// reach shrinks down a triangle). Returns 0 when no triangle covers the row.
int64_t rowReach(const Grid& g, int64_t y)
{
    const int64_t a = 2 * g.x2, b = 2 * g.y2;
    // Node row c covers rows c H2 - Y2 <= y < c H2 + Y2.
    int64_t c = 0;
    if (g.h2 > 0)
        c = std::min(g.s2, floorDiv(y + g.y2, g.h2));
    const int64_t top = c * g.h2 - g.y2;
    if (c < 0 || y < top || y >= top + b)
        return 0;
    return std::max<int64_t>(reach(a, b, y - top), 0);
}

// Row y: the Image on [d W2 - X2, d W2 - X2 + reach) for every node column d, clipped.
void drawRow(uint32_t* __restrict out, const uint32_t* __restrict in, const Grid& g,
             int64_t reachOfRow, int64_t width)
{
    for (int64_t d = 0; d <= g.s2; ++d) {
        const int64_t x0 = std::max<int64_t>(d * g.w2 - g.x2, 0);
        const int64_t x1 = std::min<int64_t>(d * g.w2 - g.x2 + reachOfRow, width);
        if (x1 - x0 > 16)
            std::memcpy(out + x0, in + x0, size_t(x1 - x0) * sizeof(uint32_t));
        else
            for (int64_t x = x0; x < x1; ++x)
                out[x] = in[x];
    }
}

} // namespace

void TriangularShredToTopLeft(EFFECT_PARAMS)
{
    if (FinishOnImage(display, image, r, progress))
        return;
    const auto e = ComputeProgressExtents(r, step, progress);
    const int32_t s2 = e.S > 1 ? e.S / 2 : e.S;
    if (s2 <= 0) {
        // No grid for a bitmap this small (or a Step below the callers' range): cut to the
        // Image at the end instead of dividing by zero.
        Region region(display.width(), display.height());
        if (progress >= 100)
            region.addRect(0, 0, e.W, e.H);
        ClipAndDraw(display, image, region);
        return;
    }
    const Grid g{s2, e.W / s2, e.H / s2, e.X / s2, e.Y / s2};
    if (g.x2 <= 0 || g.y2 <= 0)
        return; // the triangles have no area yet
    // The grid nodes' triangles only reach S2 x W2 across and S2 x H2 down: where W or H is
    // not a multiple of S2 a strip along the right or bottom edge stays partly uncovered
    // (on frames up to a disc's: larger ones end on the whole Image).
    const int rows = std::min(display.height(), image.height());
    const int64_t width = std::min(display.width(), image.width());
    for (int y = 0; y < rows; ++y) {
        const int64_t reachOfRow = rowReach(g, y);
        if (reachOfRow > 0)
            drawRow(display.row(y), image.row(y), g, reachOfRow, width);
    }
}

} // namespace effects::shreds
