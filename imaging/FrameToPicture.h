#pragma once

#include "effects/FrameBitmap.h"

#include <string>

struct AVFrame;

namespace imaging {

// Converts a decoded FFmpeg frame of any pixel format to plain colour (bytes blue, green,
// red, 0). A frame with an alpha channel is composited on white, so transparent areas of a
// PNG or GIF show white rather than whatever colour the transparent pixels happen to hold.
effects::FrameBitmap FrameToPicture(const AVFrame& frame, const std::string& path);

} // namespace imaging
