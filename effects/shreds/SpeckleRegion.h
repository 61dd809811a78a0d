#pragma once

#include "../Region.h"

#include <cstdint>

namespace effects::shreds {

// How the speckle bands of one direction grow: the horizontal bands across from the right
// side (the end of their axis) or the left side (its start), the vertical bands down from
// the bottom (end) or the top (start).
enum class SpeckleMode { None, FromEnd, FromStart };

// The speckled shape of the speckle effects: bands s pixels thick, each s div 2 from the
// one before, made of a solid part reaching xp (or yp) from the starting edge and, beyond
// it, squares at n positions that thin out with distance; a direction without bands
// ignores its reach. Every band makes exactly n draws, Random(n) down to Random(1), whether
// or not they add a square; the horizontal bands draw first. The result is a width x height
// region.
Region SpeckleRegion(int32_t xp, int32_t yp, int32_t width, int32_t height, SpeckleMode horizontal,
                     SpeckleMode vertical);

} // namespace effects::shreds
