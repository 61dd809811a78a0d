#pragma once

#include "effects/FrameBitmap.h"

#include <string>

namespace imaging {

// Reads the first image of a TIFF file with libtiff: strips or tiles, any compression
// libtiff knows (LZW, Deflate, JPEG, PackBits, CCITT...), bilevel, grey, palette, RGB,
// YCbCr, CMYK and CIE Lab, 8 or 16 bits per sample; an alpha channel is composited on
// white. Rows come as they are stored: the Orientation tag is not applied. Throws
// "<path>: cannot read TIFF: <reason>" or a picture-size error.
effects::FrameBitmap ReadTiffPhoto(const std::string& path);

// Opens the TIFF file and reads its first directory and picture size, checked against the
// limits, without reading its pixels. Throws as ReadTiffPhoto does.
void CheckTiffHeader(const std::string& path);

} // namespace imaging
