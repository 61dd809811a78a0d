/*
 * Rotates an array of points in place about a centre, computing in long double precision.
 */
#include "RotatePoints.h"

#include <cmath>

namespace effects::rotations {

void RotatePoints(Point* points, size_t count, int32_t cx, int32_t cy, long double angle)
{
    const long double c = std::cos(angle), s = std::sin(angle);
    for (size_t i = 0; i < count; ++i) {
        const long double dx = (long double)points[i].x - cx;
        const long double dy = (long double)points[i].y - cy;
        // Standard rotation of the offset (dx, dy); each rounded result is then shifted back by
        // the centre.
        points[i] = {int32_t(RoundHalfEven(dx * c - dy * s) + cx),
                     int32_t(RoundHalfEven(dx * s + dy * c) + cy)};
    }
}

} // namespace effects::rotations
