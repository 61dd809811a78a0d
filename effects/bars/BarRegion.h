#pragma once

#include "../Region.h"

namespace effects::bars {

// How the bars of one direction grow. The horizontal bars grow across, from the left side
// (the start of their axis) or the right side (its end); the vertical bars grow down, from
// the top (start) or the bottom (end).
enum class BarMode {
    None, // no bars; in the second phase only the first set, full
    FromEnd,
    FromStart,
    FromBothEnds, // alternate bars from both ends at once
    StartThenEnd,
    EndThenStart,
};

// Union of bars 5 pixels thick laid every 10 pixels, for a width x height area.
// xReach, yReach: how far the horizontal and the vertical bars reach; a reach beyond the
// side (up to twice it) is the second phase, where the first set of bars stands full and the
// set between them grows. snap: in the first phase a reach within snap of the full length is
// taken as the full length.
Region BarRegion(int32_t xReach, int32_t yReach, int32_t width, int32_t height, int32_t snap,
                 BarMode horizontal, BarMode vertical);

} // namespace effects::bars
