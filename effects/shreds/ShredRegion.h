#pragma once

#include "../Region.h"

#include <cstdint>

namespace effects::shreds {

// The ragged shape of the uneven shred effects: bands 5 pixels apart whose edges stop at
// the reach (xp across, yp down) plus a jitter r1 - r2 drawn from the shared generator.
// hMode and vMode pick how the horizontal and the vertical bands grow: 0 none, 1 from the
// right / bottom, 2 from the left / top, 3 out from the middle, 4 (or any other value) in
// to the middle. Every band makes two draws (modes 1 and 2) or four (modes 3 and 4) in
// order r1, r2, r3, r4, even when the jitter range is 0; the horizontal bands draw first.
// The result is a width x height region.
Region ShredRegion(int32_t xp, int32_t yp, int32_t width, int32_t height, int hMode, int vMode);

} // namespace effects::shreds
