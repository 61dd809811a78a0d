#pragma once

#include "LoadPhoto.h"
#include "Photo.h"

#include <string>

namespace imaging {

// Reads the first image of a TIFF file with libtiff: strips or tiles, any compression
// libtiff knows (LZW, Deflate, JPEG, PackBits, CCITT...), bilevel, grey, palette, RGB,
// YCbCr, CMYK and CIE Lab, 8 or 16 bits per sample; an alpha channel is composited on
// white. Rows come as they are stored: the Orientation tag is not applied. With a fit target,
// a picture worth shrinking (WorthShrinking) is read a band of rows at a time and area
// averaged to ShrunkSize as it comes, the Photo keeping its full size. Throws
// "<path>: cannot read TIFF: <reason>" or a picture-size error.
Photo ReadTiffPhoto(const std::string& path, FitTarget target = {});

// Opens the TIFF file and reads its first directory and picture size, checked against the
// limits, without reading its pixels. Throws as ReadTiffPhoto does.
void CheckTiffHeader(const std::string& path);

} // namespace imaging
