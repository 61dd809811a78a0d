#pragma once

#include "../Geometry.h"
#include "../Region.h"

#include <cstdint>
#include <vector>

// The fan of the sweeps: a polygon of the centre and points on a circle. Regions are built
// over a width x height area (the bitmap's size) and clipped to it.
namespace effects::sweeps {

// The smallest integer not below the distance from (0, 0) to (dx, dy), exact in integers.
int32_t CeilDistance(int32_t dx, int32_t dy);

// The outline of a fan: the centre (cx, cy) followed by n + 1 points on the circle of the
// given radius, from the start angle to the end angle inclusive, rounded half to even.
// Angles are in radians, 0 points right and positive angles turn clockwise on the screen.
// n <= 0 gives no points at all.
std::vector<Point> FanPoints(int32_t cx, int32_t cy, int32_t radius, int n, long double startAngle,
                             long double endAngle);
// The polygon region of that outline; empty for n <= 0.
Region FanRegion(int width, int height, int32_t cx, int32_t cy, int32_t radius, int n,
                 long double startAngle, long double endAngle);

} // namespace effects::sweeps
