#pragma once

#include "Photo.h"

#include <string>

namespace imaging {

// Photo types read by their own libraries rather than by FFmpeg: HEIF with libheif, WebP
// with libwebp. Both are always decoded at full size; the file is read whole, its header
// parsed and its size checked against PhotoLimits before the pixels are allocated. Throws
// base::FileError naming the file as LoadPhoto does.
Photo ReadLibraryPhoto(PhotoType type, const std::string& path);

// The same checks without decoding the pixels.
void CheckLibraryPhoto(PhotoType type, const std::string& path);

bool IsLibraryPhoto(PhotoType type);

} // namespace imaging
