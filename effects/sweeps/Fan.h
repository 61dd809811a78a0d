#pragma once

#include "../Geometry.h"
#include "../Region.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Shapes shared by the curved, diagonal, sweep and rotating-shape effects. Every region is
// built over a width x height area (the bitmap's size) and clipped to it.
namespace effects::curves {

using effects::RoundHalfEven;

// The smallest integer not below the distance from (0, 0) to (dx, dy), exact in integers.
int32_t CeilDistance(int32_t dx, int32_t dy);

// The polygon region with the three corners (x0, y0), (x1, y1), (x2, y2).
Region TriangleRegion(int width, int height, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                      int32_t x2, int32_t y2);
// Adds that triangle to a region being built (a union without a second region).
void AddTriangle(Region& region, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2,
                 int32_t y2);

// Adds the right triangle (left, top), (left + across, top), (left, top + down), the pixels
// exactly as AddTriangle gives them, without the general polygon scan: the triangular shred
// adds well over a thousand of them per frame. Legs of 0 or less add nothing.
void AddCornerTriangle(Region& region, int32_t left, int32_t top, int32_t across, int32_t down);

// The outline of a fan: the centre (cx, cy) followed by n + 1 points on the circle of the
// given radius, from the start angle to the end angle inclusive, rounded half to even.
// Angles are in radians, 0 points right and positive angles turn clockwise on the screen.
// n <= 0 gives no points at all.
std::vector<Point> FanPoints(int32_t cx, int32_t cy, int32_t radius, int n, long double startAngle,
                             long double endAngle);
// The polygon region of that outline; empty for n <= 0.
Region FanRegion(int width, int height, int32_t cx, int32_t cy, int32_t radius, int n,
                 long double startAngle, long double endAngle);

// Turns each point about (cx, cy) by the angle (radians, clockwise on the screen), in place,
// computed in extended precision and rounded half to even.
void RotatePoints(Point* points, size_t count, int32_t cx, int32_t cy, long double angle);

} // namespace effects::curves
