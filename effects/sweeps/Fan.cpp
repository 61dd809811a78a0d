/*
 * Builds the fan polygon for the sweeps. CeilDistance gives an integer radius, FanPoints lays out
 * the outline, and FanRegion turns that outline into a region over the bitmap's area.
 */
#include "Fan.h"

#include "../RegionShapes.h"

#include <cmath>

namespace effects::sweeps {

int32_t CeilDistance(int32_t dx, int32_t dy)
{
    const int64_t square = int64_t(dx) * dx + int64_t(dy) * dy;
    // The floating square root is only a first guess. The two loops correct it up and then down,
    // so the result is exact: for (1, 1) the square is 2, the guess 1 rises to 2, and 2 stays.
    auto root = int64_t(std::sqrt((long double)square));
    while (root * root < square)
        ++root;
    while (root > 0 && (root - 1) * (root - 1) >= square)
        --root;
    return int32_t(root);
}

std::vector<Point> FanPoints(int32_t cx, int32_t cy, int32_t radius, int n, long double startAngle,
                             long double endAngle)
{
    std::vector<Point> points;
    if (n <= 0)
        return points;
    // The centre plus n + 1 arc points.
    points.reserve(size_t(n) + 2);
    points.push_back({cx, cy});
    for (int k = 0; k <= n; ++k) {
        // Each angle is worked out from k rather than added step by step, so the point for k = n
        // falls exactly on endAngle.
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

} // namespace effects::sweeps
