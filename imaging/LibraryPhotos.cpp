/*
 * Reads HEIF and WebP photos with their own decoders: each reader first parses the header and
 * checks the picture's size and decode memory against the limits, then decodes only if asked. Fit
 * carries that request, so ReadLibraryPhoto and CheckLibraryPhoto share one path through read, the
 * check differing only by a default Fit that stops before decoding.
 */
#include "LibraryPhotos.h"

#include "HeifPhoto.h"
#include "PhotoFileReader.h"
#include "PhotoLimits.h"
#include "WebpPhoto.h"

#include <stdexcept>
#include <utility>

namespace imaging {
namespace {

// libwebp decodes a lossless picture into a full-size buffer of its own before it writes the
// picture's rows; a lossy one needs a few rows only.
constexpr int kWebpBytesPerPixel = 8;

void checkLimits(int64_t width, int64_t height, int bytesPerPixel, int64_t fileBytes,
                 const std::string& path)
{
    CheckPictureSize(width, height, path);
    // The estimate is the file bytes plus a full-size buffer; with 64-bit sides, 10000 x 10000 at
    // 8 bytes gives 800,000,000 without overflow.
    CheckDecodeMemory(fileBytes + width * height * bytesPerPixel, width, height, path);
}

struct Fit {
    bool decode = false;
    // decode false means check only, as CheckLibraryPhoto's Fit{} asks.
    int width = 0; // 0: no fitting planned
    int height = 0;
};

// The file's boxes read and checked: with decode, the photo.
Photo readHeif(const std::string& path, Fit fit)
{
    const HeifPhoto heif(path);
    checkLimits(heif.width(), heif.height(), heif.bytesPerPixel(), heif.fileBytes(), path);
    if (!fit.decode)
        return Photo();
    HeifPhoto::Picture picture = heif.decode(fit.width, fit.height);
    // A picture the decoder gave at full size needs no separate size; a shrunk one keeps the full
    // width and height beside its pixels.
    if (picture.pixels.width() == picture.width && picture.pixels.height() == picture.height)
        return Photo(PhotoType::Heif, std::move(picture.pixels));
    return Photo(PhotoType::Heif, std::move(picture.pixels), picture.width, picture.height);
}

Photo readWebp(const std::string& path, Fit fit)
{
    const av::PacketPtr file = ReadPhotoFile(path);
    const WebpHeader header = ReadWebpHeader(file->data, size_t(file->size), path);
    checkLimits(header.width, header.height, kWebpBytesPerPixel, file->size, path);
    return fit.decode ? Photo(PhotoType::Webp, DecodeWebp(file->data, size_t(file->size), path))
                      : Photo();
}

Photo read(PhotoType type, const std::string& path, Fit fit)
{
    if (type == PhotoType::Heif)
        return readHeif(path, fit);
    if (type == PhotoType::Webp)
        return readWebp(path, fit);
    // Callers test IsLibraryPhoto first, so any other type ends here.
    throw std::logic_error("ReadLibraryPhoto: not a HEIF or WebP photo");
}

} // namespace

bool IsLibraryPhoto(PhotoType type)
{
    return type == PhotoType::Heif || type == PhotoType::Webp;
}

Photo ReadLibraryPhoto(PhotoType type, const std::string& path, int fitWidth, int fitHeight)
{
    return read(type, path, Fit{true, fitWidth, fitHeight});
}

void CheckLibraryPhoto(PhotoType type, const std::string& path)
{
    read(type, path, Fit{});
}

} // namespace imaging
