#pragma once

#include "Region.h"

#include <cstddef>

namespace effects {

// Shape builders. Every shape is a set of pixels of a width x height area; a pixel belongs
// to a shape when its centre (x + 1/2, y + 1/2) lies inside the outline, a centre on a
// left or top boundary counting as inside and one on a right or bottom boundary as outside.
// So a rectangle (l, t, r, b) holds exactly the pixels l <= x < r, t <= y < b.

Region RectRegion(int width, int height, int32_t l, int32_t t, int32_t r, int32_t b);

// Rectangle with each corner rounded by a quarter of an ellipse ew wide and eh high. An
// ellipse larger than the rectangle is limited to it; one under 2 pixels in either
// direction leaves a plain rectangle.
Region RoundRectRegion(int width, int height, int32_t l, int32_t t, int32_t r, int32_t b,
                       int32_t ew, int32_t eh);
void AddRoundRect(Region& region, int32_t l, int32_t t, int32_t r, int32_t b, int32_t ew,
                  int32_t eh);

// Closed polygon filled with the non-zero winding rule.
Region PolygonRegion(int width, int height, const Point* points, size_t count);
void AddPolygon(Region& region, const Point* points, size_t count);

} // namespace effects
