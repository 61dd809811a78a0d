#pragma once

#include "FrameBitmap.h"
#include "Region.h"

namespace effects {

// Copies the Image, unscaled and in place, into the Display wherever the region holds.
void ClipAndDraw(FrameBitmap& display, const FrameBitmap& image, const Region& region);

} // namespace effects
