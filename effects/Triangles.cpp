#include "Triangles.h"

#include "RegionShapes.h"

#include <algorithm>

namespace effects {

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

} // namespace effects
