#pragma once

#include "effects/FrameBitmap.h"
#include "effects/Geometry.h"
#include "imaging/Bitmap.h"

#include <string>

namespace convert {

// A photo as a conversion shows it: loaded, turned by its rotation text, fitted to the frame
// with its proportions kept and drawn centred on black.
struct PhotoFrame {
    effects::FrameBitmap Frame; // frame size, black around the photo
    effects::FrameBitmap Fitted; // the photo at its fitted size
    effects::Rect Target; // where Fitted lies in Frame
    // "<path>: ..." when the photo file ended early and its missing part is shown grey.
    std::string Warning;
};

// Fills `out` (reusing its bitmaps) for the photo at path; work is the bitmap the turn goes
// through. Throws the loader's error for a photo that cannot be read.
void PreparePhotoFrame(const std::string& path, const std::string& rotationText, int frameWidth,
                       int frameHeight, imaging::Bitmap& work, PhotoFrame& out);

} // namespace convert
