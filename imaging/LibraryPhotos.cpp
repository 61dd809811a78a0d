#include "LibraryPhotos.h"

#include "HeifPhoto.h"
#include "PhotoFileReader.h"
#include "PhotoLimits.h"
#include "WebpPhoto.h"

#include <stdexcept>

namespace imaging {
namespace {

// libwebp decodes a lossless picture into a full-size buffer of its own before it writes the
// picture's rows; a lossy one needs a few rows only.
constexpr int kWebpBytesPerPixel = 8;

void checkLimits(int64_t width, int64_t height, int bytesPerPixel, int64_t fileBytes,
                 const std::string& path)
{
    CheckPictureSize(width, height, path);
    CheckDecodeMemory(fileBytes + width * height * bytesPerPixel, width, height, path);
}

// The file read whole and checked: with decode, the photo.
Photo readHeif(const std::string& path, bool decode)
{
    const av::PacketPtr file = ReadPhotoFile(path);
    const HeifPhoto heif(file->data, size_t(file->size), path);
    checkLimits(heif.width(), heif.height(), heif.bytesPerPixel(), file->size, path);
    return decode ? Photo(PhotoType::Heif, heif.decode()) : Photo();
}

Photo readWebp(const std::string& path, bool decode)
{
    const av::PacketPtr file = ReadPhotoFile(path);
    const WebpHeader header = ReadWebpHeader(file->data, size_t(file->size), path);
    checkLimits(header.width, header.height, kWebpBytesPerPixel, file->size, path);
    return decode ? Photo(PhotoType::Webp, DecodeWebp(file->data, size_t(file->size), path))
                  : Photo();
}

Photo read(PhotoType type, const std::string& path, bool decode)
{
    if (type == PhotoType::Heif)
        return readHeif(path, decode);
    if (type == PhotoType::Webp)
        return readWebp(path, decode);
    throw std::logic_error("ReadLibraryPhoto: not a HEIF or WebP photo");
}

} // namespace

bool IsLibraryPhoto(PhotoType type)
{
    return type == PhotoType::Heif || type == PhotoType::Webp;
}

Photo ReadLibraryPhoto(PhotoType type, const std::string& path)
{
    return read(type, path, true);
}

void CheckLibraryPhoto(PhotoType type, const std::string& path)
{
    read(type, path, false);
}

} // namespace imaging
