#pragma once

#include "../Region.h"

#include <cstdint>

namespace effects::shreds {

// The speckled shape of the speckle effects: bands s pixels thick, each s div 2 from the
// one before, made of a solid part reaching xp (or yp) from the starting edge and, beyond
// it, squares at n positions that thin out with distance. hMode 1 grows from the right,
// any other non-zero hMode from the left; vMode 1 from the bottom, any other non-zero vMode
// from the top; 0 means none. Every band makes exactly n draws, Random(n) down to Random(1),
// whether or not they add a square; the horizontal bands draw first. The result is a
// width x height region.
Region SpeckleRegion(int32_t xp, int32_t yp, int32_t width, int32_t height, int hMode, int vMode);

} // namespace effects::shreds
