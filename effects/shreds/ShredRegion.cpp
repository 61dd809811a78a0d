#include "ShredRegion.h"

#include "../Geometry.h"
#include "../Random.h"

#include <algorithm>
#include <vector>

namespace effects::shreds {
namespace {

// r1 - r2 from two successive draws: a jitter between -(c - 1) and c - 1, mostly near 0.
int32_t drawJitter(uint32_t c)
{
    const int32_t r1 = int32_t(Random(c));
    const int32_t r2 = int32_t(Random(c));
    return r1 - r2;
}

// Adds the shreds of one direction. The bands grow along an axis `along` pixels long, up to
// `reach`, and are stacked every 5 pixels across an axis `across` pixels long; each is
// 5 + across mod 5 thick so that the last one reaches the far edge. add(a0, a1, c0, c1)
// adds the rectangle [a0, a1) along by [c0, c1) across (corners in any order).
template <typename AddRect>
void addShreds(int32_t reach, int32_t along, int32_t across, ShredMode mode, AddRect add)
{
    const uint32_t c = reach < along ? uint32_t(along / 7) : 0u;
    const int32_t thickness = 5 + across % 5;
    for (int32_t t = 0; t < across; t += 5) {
        const int32_t b = t + thickness;
        if (mode == ShredMode::FromEnd) {
            add(along - reach + drawJitter(c), along, t, b);
        } else if (mode == ShredMode::FromStart) {
            add(0, reach + drawJitter(c), t, b);
        } else if (mode == ShredMode::OutFromMiddle) {
            const int32_t j1 = drawJitter(c);
            const int32_t j2 = drawJitter(c);
            add(h(along - reach + j1), h(along), t, b);
            add(h(along), h(along + reach + j2), t, b);
        } else { // InToMiddle
            const int32_t j1 = drawJitter(c);
            const int32_t j2 = drawJitter(c);
            add(along - h(reach + j1), along, t, b);
            add(0, h(reach + j2), t, b);
        }
    }
}

// A rectangle of a vertical band, corners in order.
struct Strip {
    int32_t x0, x1, y0, y1;
};

// Vertical bands cover hundreds of rows each: rather than hand the region one span per band
// and row to sort and merge, each row joins the bands crossing it, which come left to right.
// A row where no band starts or ends has the spans of the row above.
void addStrips(Region& region, const std::vector<Strip>& strips, int32_t height)
{
    std::vector<char> changes(size_t(std::max(height, 0)) + 1, 0);
    for (const Strip& s : strips) {
        changes[size_t(std::clamp(s.y0, 0, height))] = 1;
        changes[size_t(std::clamp(s.y1, 0, height))] = 1;
    }
    std::vector<Span> spans;
    for (int32_t y = 0; y < height; ++y) {
        if (changes[size_t(y)]) {
            spans.clear();
            for (const Strip& s : strips) {
                if (y < s.y0 || y >= s.y1)
                    continue;
                if (!spans.empty() && s.x0 <= spans.back().x1)
                    spans.back().x1 = std::max(spans.back().x1, s.x1);
                else
                    spans.push_back({s.x0, s.x1});
            }
        }
        for (const Span& span : spans)
            region.addSpan(y, span.x0, span.x1);
    }
}

} // namespace

Region ShredRegion(int32_t xp, int32_t yp, int32_t width, int32_t height, ShredMode horizontal,
                   ShredMode vertical)
{
    Region region(width, height);
    if (horizontal != ShredMode::None)
        addShreds(xp, width, height, horizontal,
                  [&](int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
                      region.addRect(x0, y0, x1, y1);
                  });
    if (vertical != ShredMode::None) {
        std::vector<Strip> strips;
        addShreds(yp, height, width, vertical, [&](int32_t y0, int32_t y1, int32_t x0, int32_t x1) {
            strips.push_back({x0, x1, std::min(y0, y1), std::max(y0, y1)});
        });
        addStrips(region, strips, height);
    }
    return region;
}

} // namespace effects::shreds
