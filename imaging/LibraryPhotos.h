#pragma once

#include "Photo.h"

#include <string>

namespace imaging {

// Photo types read by their own libraries rather than by FFmpeg: HEIF with libheif, WebP
// with libwebp. The file is read whole, its header parsed and its size checked against
// PhotoLimits before the pixels are allocated. With a fit target, a HEIF picture larger than
// twice the fitted size is area averaged down to that as it is copied out of the decoder
// (the Photo still reports the full size, as for a JPEG shrunk while decoded); WebP is always
// decoded at full size. Throws base::FileError naming the file as LoadPhoto does.
Photo ReadLibraryPhoto(PhotoType type, const std::string& path, int fitWidth = 0,
                       int fitHeight = 0);

// The same checks without decoding the pixels.
void CheckLibraryPhoto(PhotoType type, const std::string& path);

bool IsLibraryPhoto(PhotoType type);

} // namespace imaging
