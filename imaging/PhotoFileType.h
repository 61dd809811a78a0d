#pragma once

#include "Photo.h"

#include <string>

namespace imaging {

// The decoder for a photo file, chosen by its extension alone, a-z compared without case:
// jpg, jpeg, jpe -> Jpeg; gif -> Gif; bmp -> Bitmap; png -> Png; tif, tiff -> Tiff;
// heic, heif -> Heif (HEIC is HEIF holding HEVC pictures); webp -> Webp.
// Any other extension fails with "未知图片文件扩展(.<extension>)".
PhotoType PhotoTypeOfPath(const std::string& path);

// A short name of the file type for messages: "JPEG", "GIF", "BMP", "PNG", "TIFF", "HEIF",
// "WebP".
const char* PhotoTypeName(PhotoType type);

} // namespace imaging
