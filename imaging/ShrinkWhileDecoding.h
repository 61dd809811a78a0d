#pragma once

#include "LoadPhoto.h"
#include "ScaleToFit.h"

#include <cstdint>

namespace imaging {

// The size a photo of width x height is shrunk to while it is decoded for the target: twice
// the fitted size, no larger than the photo. Area averaging from there halves each side
// exactly (the fitted pixels' bounds fall on the shrunk pixels' bounds), so the fitted picture
// is that of a full decode to within rounding.
FittedSize ShrunkSize(int64_t width, int64_t height, FitTarget target);

// Whether a photo of width x height, whose whole decode takes wholeDecodeBytes, is shrunk
// while decoded for the target: when it has at least twice the pixels of its shrunk size, or
// merely more and a large whole decode (an HD frame's shrunk size is close to a large
// photo's own). A small photo keeps the whole decode: shrunk to a size that is not twice the
// fitted one (a frame whose pixels are not square), the fitted picture would move off the
// whole decode's by more than rounding at sharp edges. Never without a target.
bool WorthShrinking(int64_t width, int64_t height, int64_t wholeDecodeBytes, FitTarget target);

} // namespace imaging
