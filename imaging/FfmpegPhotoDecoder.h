#pragma once

#include "Photo.h"
#include "ScaleToFit.h"

#include <optional>
#include <string>

struct AVPacket;

namespace imaging {

// Decodes a JPEG, GIF, BMP or PNG file held whole in a packet with FFmpeg's image decoder
// for that type (never chosen by probing the content); a GIF gives its first image.
// lowres 1, 2 or 3 decodes a JPEG at 1/2, 1/4 or 1/8 of its size (sides rounded up).
// Failures throw "<path>: cannot decode <type>: <plain reason> (<FFmpeg's text>)", the plain
// reason one of "damaged", "unsupported variant" (see av::plainReason). FFmpeg's log is kept
// quiet. With shrink, the picture comes area averaged to that size (FrameToShrunkPicture).
effects::FrameBitmap DecodeWithFfmpeg(const AVPacket& file, PhotoType type, int lowres,
                                      const std::string& path,
                                      std::optional<FittedSize> shrink = std::nullopt);

} // namespace imaging
