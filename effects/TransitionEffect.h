#pragma once

#include "FrameBitmap.h"
#include "Geometry.h"

namespace effects {

// One stage of a transition: draws into display (which holds the outgoing picture, or the
// previous stage) the incoming image at progress 0..100 over the area r, with the band
// coarseness step. The two bitmaps have the same size; r is (0, 0, width, height).
using TransitionEffect = void (*)(FrameBitmap& display, const FrameBitmap& image, const Rect& r,
                                  int step, int progress);

#define EFFECT_PARAMS                                                                              \
    FrameBitmap &display, const FrameBitmap &image, const Rect &r, int step, int progress

} // namespace effects
