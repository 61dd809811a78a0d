/*
 * Maps a file name's extension to the photo type whose decoder reads it, without regard to case,
 * and names each type for messages. An unknown extension throws a runtime_error that names it.
 */
#include "PhotoFileType.h"

#include "base/PathText.h"

#include <stdexcept>

namespace imaging {

PhotoType PhotoTypeOfPath(const std::string& path)
{
    const std::string_view extension = base::FileExtension(path); // dot included
    // Upper-casing lets ".Jpg", ".jpg" and ".JPG" all match the same key.
    const std::string key = base::UpperAscii(extension);
    if (key == ".JPG" || key == ".JPEG" || key == ".JPE")
        return PhotoType::Jpeg;
    if (key == ".GIF")
        return PhotoType::Gif;
    if (key == ".BMP")
        return PhotoType::Bitmap;
    if (key == ".PNG")
        return PhotoType::Png;
    if (key == ".TIF" || key == ".TIFF")
        return PhotoType::Tiff;
    if (key == ".HEIC" || key == ".HEIF")
        return PhotoType::Heif;
    if (key == ".WEBP")
        return PhotoType::Webp;
    // Without an extension the message still shows the dot, "(.)".
    std::string message = "未知图片文件扩展(.";
    // For "scan.xcf" this gives "未知图片文件扩展(.xcf)". An empty view is appended as it is, because
    // substr(1) on it would throw std::out_of_range.
    message.append(extension.empty() ? extension : extension.substr(1)).append(")");
    throw std::runtime_error(message);
}

const char* PhotoTypeName(PhotoType type)
{
    switch (type) {
    case PhotoType::Jpeg:
        return "JPEG";
    case PhotoType::Gif:
        return "GIF";
    case PhotoType::Bitmap:
        return "BMP";
    case PhotoType::Png:
        return "PNG";
    case PhotoType::Tiff:
        return "TIFF";
    case PhotoType::Heif:
        return "HEIF";
    case PhotoType::Webp:
        return "WebP";
    case PhotoType::None:
        break;
    }
    // PhotoType::None, and any value outside the enum, falls back to the general word "picture".
    return "picture";
}

} // namespace imaging
