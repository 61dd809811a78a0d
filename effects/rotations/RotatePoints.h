#pragma once

#include "../Geometry.h"

#include <cstddef>
#include <cstdint>

namespace effects::rotations {

// Turns each point about (cx, cy) by the angle (radians, clockwise on the screen), in place,
// computed in extended precision and rounded half to even.
void RotatePoints(Point* points, size_t count, int32_t cx, int32_t cy, long double angle);

} // namespace effects::rotations
