#include "PhotoFileType.h"

#include <stdexcept>

namespace imaging {
namespace {

std::string upperAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

} // namespace

std::string FileExtension(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        return {};
    return path.substr(dot + 1);
}

PhotoType PhotoTypeOfPath(const std::string& path)
{
    const std::string extension = FileExtension(path);
    const std::string key = upperAscii(extension);
    if (key == "JPG" || key == "JPEG" || key == "JPE")
        return PhotoType::Jpeg;
    if (key == "GIF")
        return PhotoType::Gif;
    if (key == "BMP")
        return PhotoType::Bitmap;
    if (key == "PNG")
        return PhotoType::Png;
    if (key == "TIF" || key == "TIFF")
        return PhotoType::Tiff;
    throw std::runtime_error("未知图片文件扩展(." + extension + ")");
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
    case PhotoType::None:
        break;
    }
    return "picture";
}

} // namespace imaging
