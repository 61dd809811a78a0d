#pragma once

#include "FrameBitmap.h"
#include "Geometry.h"

namespace effects {

// A few effects end a pixel short of the Image at Progress 100: four stretches sample it one
// pixel off, and the grid shreds leave strips where the frame is not a multiple of their
// grid, which then stay on screen for the whole time the photo is held. Frames up to the
// largest disc frame (720 x 576) keep those pixels, so that a disc project converted again
// gives the same pictures; a larger frame (the MP4 sizes) ends exactly on the Image.
// Returns true, having drawn the whole Image, when the effect has nothing else to do.
bool FinishOnImage(FrameBitmap& display, const FrameBitmap& image, const Rect& r, int progress);

} // namespace effects
