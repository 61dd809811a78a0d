#include "SpeckleRegion.h"

#include "../Random.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <vector>

namespace effects::shreds {
namespace {

// The speckle bands of one direction. The solid part grows along an axis `along` pixels
// long, up to `reach`, from the far end or from 0; the bands, s thick, are stacked every
// s div 2 pixels across an axis `across` pixels long. Square k (1 to n) of a band lies k - 1
// squares beyond the end of the solid part.
struct Speckles {
    int32_t along, across;
    bool fromFar;
    int32_t s, n, m, stride, edge, bands;

    Speckles(int32_t reach, int32_t alongSize, int32_t acrossSize, bool far)
        : along(alongSize)
        , across(acrossSize)
        , fromFar(far)
    {
        const int32_t zone = reach < along ? along / 10 : 0; // depth of the speckled zone
        s = std::max(zone / 20, 2);
        n = zone / s; // at most 29: zone < 20 (s + 1) when s = zone div 20
        m = (3 * zone / s) / 4; // positions up to m are shown with chance 2/k
        stride = std::max(s / 2, 1); // s >= 2, so never 0
        edge = fromFar ? along - reach : reach;
        bands = across > 0 ? (across - 1) / stride + 1 : 0;
    }

    // Span along the axis covered by squares first to last.
    int64_t runStart(int32_t first, int32_t last) const
    {
        return fromFar ? int64_t(edge) - int64_t(last) * s : int64_t(edge) + int64_t(first - 1) * s;
    }
    int64_t runEnd(int32_t first, int32_t last) const
    {
        return fromFar ? int64_t(edge) - int64_t(first - 1) * s : int64_t(edge) + int64_t(last) * s;
    }
};

// Every band draws Random(k) for k = n down to 1; bit k of the band's mask says whether
// square k shows: a draw of at most 1 for k <= m, of 0 beyond.
std::vector<uint64_t> drawSquares(const Speckles& sp)
{
    assert(sp.n < 64);
    std::vector<uint64_t> masks(size_t(sp.bands), 0);
    for (uint64_t& mask : masks)
        for (int32_t k = sp.n; k >= 1; --k) {
            const uint32_t draw = Random(uint32_t(k));
            if (k <= sp.m ? draw <= 1 : draw == 0)
                mask |= uint64_t(1) << k;
        }
    return masks;
}

// The solid parts of all bands have the same extent along and the bands follow one another
// without gaps (stride <= s), so together they are one rectangle across all bands.
template <typename AddRect>
void addSolid(const Speckles& sp, AddRect add)
{
    if (sp.bands == 0)
        return;
    const int32_t acrossEnd = (sp.bands - 1) * sp.stride + sp.s;
    if (sp.fromFar)
        add(sp.edge, sp.along, 0, acrossEnd);
    else
        add(0, sp.edge, 0, acrossEnd);
}

// Bands of rows: each row is covered by the few bands overlapping it, whose masks are
// united; a run of shown squares is one span.
void addRowBands(Region& region, const Speckles& sp, const std::vector<uint64_t>& masks)
{
    for (int32_t y = 0; y < sp.across; ++y) {
        const int32_t firstBand = y < sp.s ? 0 : (y - sp.s) / sp.stride + 1;
        const int32_t lastBand = std::min(y / sp.stride, sp.bands - 1);
        uint64_t shown = 0;
        for (int32_t i = firstBand; i <= lastBand; ++i)
            shown |= masks[size_t(i)];
        while (shown != 0) {
            const int32_t first = std::countr_zero(shown);
            const int32_t last = first + std::countr_one(shown >> first) - 1;
            region.addSpan(y, sp.runStart(first, last), sp.runEnd(first, last));
            shown &= ~((uint64_t(2) << last) - 1);
        }
    }
}

// Bands of columns: each row of the zone meets one square position k; the bands showing
// square k are joined left to right into spans.
void addColumnBands(Region& region, const Speckles& sp, const std::vector<uint64_t>& masks)
{
    const int64_t zoneFrom = std::max<int64_t>(sp.runStart(1, sp.n), 0);
    const int64_t zoneTo = std::min<int64_t>(sp.runEnd(1, sp.n), sp.along);
    for (int64_t y = zoneFrom; y < zoneTo; ++y) {
        const int64_t depth = sp.fromFar ? sp.edge - 1 - y : y - sp.edge;
        const uint64_t bit = uint64_t(1) << (depth / sp.s + 1);
        int64_t from = 0, to = -1;
        for (int32_t i = 0; i < sp.bands; ++i) {
            if ((masks[size_t(i)] & bit) == 0)
                continue;
            const int64_t x0 = int64_t(i) * sp.stride, x1 = x0 + sp.s;
            if (x0 <= to) {
                to = x1;
                continue;
            }
            if (to >= 0)
                region.addSpan(y, from, to);
            from = x0;
            to = x1;
        }
        if (to >= 0)
            region.addSpan(y, from, to);
    }
}

} // namespace

// The squares are laid out from per-band masks, row by row, rather than added one by one:
// the same pixels, without thousands of tiny overlapping rectangles for the region to merge.
Region SpeckleRegion(int32_t xp, int32_t yp, int32_t width, int32_t height, SpeckleMode horizontal,
                     SpeckleMode vertical)
{
    Region region(width, height);
    if (horizontal != SpeckleMode::None) {
        const Speckles sp(xp, width, height, horizontal == SpeckleMode::FromEnd);
        const std::vector<uint64_t> masks = drawSquares(sp);
        addSolid(sp, [&](int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
            region.addRect(x0, y0, x1, y1);
        });
        addRowBands(region, sp, masks);
    }
    if (vertical != SpeckleMode::None) {
        const Speckles sp(yp, height, width, vertical == SpeckleMode::FromEnd);
        const std::vector<uint64_t> masks = drawSquares(sp);
        addSolid(sp, [&](int32_t y0, int32_t y1, int32_t x0, int32_t x1) {
            region.addRect(x0, y0, x1, y1);
        });
        addColumnBands(region, sp, masks);
    }
    return region;
}

} // namespace effects::shreds
