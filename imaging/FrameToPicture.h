#pragma once

#include "ScaleToFit.h"

#include "effects/FrameBitmap.h"

#include <string>

struct AVFrame;

namespace imaging {

// Converts a decoded FFmpeg frame of any pixel format to plain colour (bytes blue, green,
// red, 0). A frame with an alpha channel is composited on white, so transparent areas of a
// PNG or GIF show white rather than whatever colour the transparent pixels happen to hold.
//
// Pictures whose colours lie in rows of their own (RGB, palette, grey) are converted a strip of
// stripRows rows at a time, through a buffer that stays in the processor's cache, rather than
// through a second whole-size copy (48 MB for a 12-megapixel PNG). The strip height does not
// change a pixel; it is a parameter for the tests.
effects::FrameBitmap FrameToPicture(const AVFrame& frame, const std::string& path,
                                    int stripRows = 32);

// The same picture area averaged to shrink's size as its rows are converted (RowShrinker's
// arithmetic, so the result is HalftoneStretch's of the whole picture), never held at the
// frame's own size in plain colour: 48 MB less for a 12-megapixel PNG. A shrink larger than
// the frame on either side is not applied: the picture then comes at the frame's size.
effects::FrameBitmap FrameToShrunkPicture(const AVFrame& frame, FittedSize shrink,
                                          const std::string& path, int stripRows = 32);

} // namespace imaging
