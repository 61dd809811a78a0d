#pragma once

#include "ConversionInput.h"

#include "effects/FrameBitmap.h"
#include "effects/Geometry.h"
#include "imaging/Bitmap.h"
#include "imaging/DisplayFit.h"

#include <cstdint>
#include <string>

namespace convert {

// A photo as a conversion shows it: loaded, turned by its rotation text, fitted with its
// proportions kept (see FitMode) and drawn centred on black.
struct PhotoFrame {
    effects::FrameBitmap Frame; // frame size, black around the photo
    effects::FrameBitmap Fitted; // the photo at its fitted size in frame pixels
    effects::Rect Target; // where Fitted lies in Frame
    // The display box and the frame box, and where the photo lies in each (Target again).
    imaging::PhotoPlacement Placement;
    // "<path>: ..." when the photo file ended early and its missing part is shown grey.
    std::string Warning;
};

// The fit that places photos in the frames of a format. An MP4 frame has square pixels and is
// itself the picture shown, so its photos are fitted to its pixels whatever the setting.
FitMode FitForFormat(DiscFormat format, FitMode fit);

// Where a w x h photo (already turned) lies in a frame of W x H for the fit mode.
imaging::PhotoPlacement PlacePhoto(FitMode fit, int w, int h, int W, int H);

// The memory PreparePhotoFrame is expected to take for the photo at most (see
// imaging::PhotoDecodeMemory).
int64_t PhotoFrameMemory(const std::string& path, const std::string& rotationText, FitMode fit,
                         int frameWidth, int frameHeight);

// Fills `out` (reusing its bitmaps) for the photo at path; work is the bitmap the turn goes
// through. The photo is resampled once, from its decoded pixels to the frame target's size.
// Throws the loader's error for a photo that cannot be read.
void PreparePhotoFrame(const std::string& path, const std::string& rotationText, FitMode fit,
                       int frameWidth, int frameHeight, imaging::Bitmap& work, PhotoFrame& out);

} // namespace convert
