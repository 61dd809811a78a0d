#include "Fan.h"

#include "../RegionShapes.h"

#include <algorithm>
#include <cmath>

namespace effects::curves {

int32_t CeilDistance(int32_t dx, int32_t dy)
{
    const int64_t square = int64_t(dx) * dx + int64_t(dy) * dy;
    auto root = int64_t(std::sqrt((long double)square));
    while (root * root < square)
        ++root;
    while (root > 0 && (root - 1) * (root - 1) >= square)
        --root;
    return int32_t(root);
}

void AddTriangle(Region& region, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2,
                 int32_t y2)
{
    const Point corners[] = {{x0, y0}, {x1, y1}, {x2, y2}};
    AddPolygon(region, corners, 3);
}

void AddCornerTriangle(Region& region, int32_t left, int32_t top, int32_t across, int32_t down)
{
    if (across <= 0 || down <= 0)
        return;
    const int64_t a = across, b = down;
    const int64_t y0 = std::max<int64_t>(top, 0);
    const int64_t y1 = std::min<int64_t>(int64_t(top) + down, region.height());
    for (int64_t y = y0; y < y1; ++y) {
        // The hypotenuse crosses the row's centre line at left + a (2b - 2j - 1) / 2b; the
        // span stops before the first pixel whose centre lies on or right of that point.
        const int64_t j = y - top;
        const int64_t num = a * (2 * b - 2 * j - 1) - b, den = 2 * b;
        const int64_t ceiling = num / den + (num % den != 0 && num > 0 ? 1 : 0);
        region.addSpan(y, left, left + ceiling);
    }
}

Region TriangleRegion(int width, int height, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                      int32_t x2, int32_t y2)
{
    Region region(width, height);
    AddTriangle(region, x0, y0, x1, y1, x2, y2);
    return region;
}

std::vector<Point> FanPoints(int32_t cx, int32_t cy, int32_t radius, int n, long double startAngle,
                             long double endAngle)
{
    std::vector<Point> points;
    if (n <= 0)
        return points;
    points.reserve(size_t(n) + 2);
    points.push_back({cx, cy});
    for (int k = 0; k <= n; ++k) {
        const long double a = startAngle + k * (endAngle - startAngle) / n;
        points.push_back({int32_t(RoundHalfEven(radius * std::cos(a)) + cx),
                          int32_t(RoundHalfEven(radius * std::sin(a)) + cy)});
    }
    return points;
}

Region FanRegion(int width, int height, int32_t cx, int32_t cy, int32_t radius, int n,
                 long double startAngle, long double endAngle)
{
    Region region(width, height);
    const std::vector<Point> points = FanPoints(cx, cy, radius, n, startAngle, endAngle);
    AddPolygon(region, points.data(), points.size());
    return region;
}

void RotatePoints(Point* points, size_t count, int32_t cx, int32_t cy, long double angle)
{
    const long double c = std::cos(angle), s = std::sin(angle);
    for (size_t i = 0; i < count; ++i) {
        const long double dx = (long double)points[i].x - cx;
        const long double dy = (long double)points[i].y - cy;
        points[i] = {int32_t(RoundHalfEven(dx * c - dy * s) + cx),
                     int32_t(RoundHalfEven(dx * s + dy * c) + cy)};
    }
}

} // namespace effects::curves
