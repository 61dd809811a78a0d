#pragma once

#include "../Region.h"

namespace effects::bars {

// Union of bars 5 pixels thick laid every 10 pixels, for a width x height area.
// xReach, yReach: how far the horizontal and the vertical bars reach; a reach beyond the
// side (up to twice it) is the second phase, where the first set of bars stands full and the
// set between them grows. snap: in the first phase a reach within snap of the full length is
// taken as the full length. Modes, horizontal (vertical): 0 none; 1 from the right (bottom);
// 2 from the left (top); 3 alternate bars from both sides at once; 4 left then right (top
// then bottom); 5 right then left (bottom then top).
Region BarRegion(int32_t xReach, int32_t yReach, int32_t width, int32_t height, int32_t snap,
                 int hMode, int vMode);

} // namespace effects::bars
