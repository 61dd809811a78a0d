#pragma once

#include "effects/FrameBitmap.h"

namespace imaging {

// Scales all of src onto all of dst (whose size the caller has set). A side that shrinks
// is area averaged: every destination pixel takes the average colour of the source area
// it covers, partly covered source pixels weighing by the part covered. A side that grows
// is interpolated linearly between pixel centres; a side that keeps its length is copied.
// The fourth byte of every destination pixel is 0.
void HalftoneStretch(const effects::FrameBitmap& src, effects::FrameBitmap& dst);

} // namespace imaging
