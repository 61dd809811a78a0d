#pragma once

#include "Region.h"

#include <cstdint>

// Triangles for the diagonal, starburst and triangular-shred effects. Every region is built
// over a width x height area (the bitmap's size) and clipped to it.
namespace effects {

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

} // namespace effects
