#include "RegionShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace effects {
namespace {

// Smallest integer n with n >= num / den, for den > 0.
int64_t ceilDiv(int64_t num, int64_t den)
{
    int64_t q = num / den;
    return (num % den != 0 && num > 0) ? q + 1 : q;
}

struct Crossing {
    int64_t pixel; // first pixel whose centre lies at or right of the crossing
    int winding; // +1 for an edge going down, -1 going up
};

} // namespace

Region RectRegion(int width, int height, int32_t l, int32_t t, int32_t r, int32_t b)
{
    Region region(width, height);
    region.addRect(l, t, r, b);
    return region;
}

void AddRoundRect(Region& region, int32_t l, int32_t t, int32_t r, int32_t b, int32_t ew,
                  int32_t eh)
{
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    int64_t w = int64_t(r) - l, hgt = int64_t(b) - t;
    if (w == 0 || hgt == 0)
        return;
    ew = int32_t(std::min<int64_t>(std::abs(int64_t(ew)), w));
    eh = int32_t(std::min<int64_t>(std::abs(int64_t(eh)), hgt));
    if (ew < 2 || eh < 2) {
        region.addRect(l, t, r, b);
        return;
    }
    const long double a = ew / 2.0L, e = eh / 2.0L;
    int32_t y0 = std::max<int32_t>(t, 0), y1 = std::min<int32_t>(b, region.height());
    for (int32_t y = y0; y < y1; ++y) {
        long double py = y + 0.5L;
        long double dy = 0;
        if (py < t + e)
            dy = t + e - py;
        else if (py > b - e)
            dy = py - (b - e);
        long double inset = 0;
        if (dy > 0) {
            long double q = dy / e;
            inset = a - a * std::sqrt(std::max(0.0L, 1.0L - q * q));
        }
        // Pixels whose centres lie in [l + inset, r - inset).
        int64_t x0 = int64_t(std::ceil(l + inset - 0.5L));
        int64_t x1 = int64_t(std::ceil(r - inset - 0.5L));
        region.addSpan(y, x0, x1);
    }
}

Region RoundRectRegion(int width, int height, int32_t l, int32_t t, int32_t r, int32_t b,
                       int32_t ew, int32_t eh)
{
    Region region(width, height);
    AddRoundRect(region, l, t, r, b, ew, eh);
    return region;
}

void AddPolygon(Region& region, const Point* points, size_t count)
{
    if (count < 3)
        return;
    int64_t minY = points[0].y, maxY = points[0].y;
    for (size_t i = 1; i < count; ++i) {
        minY = std::min<int64_t>(minY, points[i].y);
        maxY = std::max<int64_t>(maxY, points[i].y);
    }
    int64_t y0 = std::max<int64_t>(minY, 0), y1 = std::min<int64_t>(maxY, region.height());
    std::vector<Crossing> crossings;
    for (int64_t y = y0; y < y1; ++y) {
        crossings.clear();
        for (size_t i = 0; i < count; ++i) {
            Point p = points[i], q = points[(i + 1) % count];
            if (p.y == q.y)
                continue;
            int winding = q.y > p.y ? 1 : -1;
            if (q.y < p.y)
                std::swap(p, q);
            // The scan line through pixel centres is y + 1/2; the edge spans [p.y, q.y).
            if (y < p.y || y >= q.y)
                continue;
            // Crossing x = p.x + (y + 1/2 - p.y) * (q.x - p.x) / (q.y - p.y), kept exact:
            // x = num / (2 dy). The first pixel with centre >= x is ceil(x - 1/2).
            int64_t dy = int64_t(q.y) - p.y;
            int64_t num = 2 * int64_t(p.x) * dy + (2 * (y - p.y) + 1) * (int64_t(q.x) - p.x);
            crossings.push_back({ceilDiv(num - dy, 2 * dy), winding});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& a, const Crossing& b) { return a.pixel < b.pixel; });
        int wind = 0;
        int64_t start = 0;
        for (const Crossing& c : crossings) {
            int before = wind;
            wind += c.winding;
            if (before == 0 && wind != 0)
                start = c.pixel;
            else if (before != 0 && wind == 0)
                region.addSpan(y, start, c.pixel);
        }
    }
}

Region PolygonRegion(int width, int height, const Point* points, size_t count)
{
    Region region(width, height);
    AddPolygon(region, points, count);
    return region;
}

} // namespace effects
