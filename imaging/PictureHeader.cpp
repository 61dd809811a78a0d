#include "PictureHeader.h"

#include "PhotoFileType.h"

#include "base/FileError.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace imaging {
namespace {

uint32_t bigEndian16(const uint8_t* p)
{
    return (uint32_t(p[0]) << 8) | p[1];
}
uint32_t littleEndian16(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
}

uint32_t bigEndian32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

int32_t littleEndian32(const uint8_t* p)
{
    return int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16)
                   | (uint32_t(p[3]) << 24));
}

bool startsWith(const uint8_t* bytes, size_t size, const char* text, size_t length)
{
    return size >= length && std::memcmp(bytes, text, length) == 0;
}

bool isStartOfFrame(uint8_t marker)
{
    // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC) that share the range.
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Walks the marker segments up to the frame header; stops at the first scan.
std::optional<PictureSize> jpegSize(const uint8_t* p, size_t size)
{
    size_t at = 2;
    while (at + 4 <= size) {
        if (p[at] != 0xff) { // stray bytes between segments: decoders skip them too
            ++at;
            continue;
        }
        const uint8_t marker = p[at + 1];
        if (marker == 0xff) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
            at += 2;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda)
            return std::nullopt;
        const size_t length = bigEndian16(p + at + 2);
        if (isStartOfFrame(marker)) {
            if (length < 8 || at + 10 > size)
                return std::nullopt;
            PictureSize found{bigEndian16(p + at + 7), bigEndian16(p + at + 5)};
            found.components = std::clamp(int(p[at + 9]), 1, 4);
            found.bytesPerPixel = found.components * (p[at + 4] > 8 ? 2 : 1);
            // SOF2, SOF6, SOF10 and SOF14: progressive DCT.
            found.progressive = (marker & 0x03) == 0x02;
            return found;
        }
        if (length < 2)
            return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<PictureSize> bmpSize(const uint8_t* p, size_t size)
{
    if (size < 18)
        return std::nullopt;
    const int32_t headerSize = littleEndian32(p + 14);
    if (headerSize == 12 && size >= 22) // OS/2 core header: 16-bit sides
        return PictureSize{littleEndian16(p + 18), littleEndian16(p + 20)};
    if (headerSize < 16 || size < 26)
        return std::nullopt;
    // A negative height marks rows stored from the top down.
    PictureSize found{littleEndian32(p + 18), std::llabs(int64_t(littleEndian32(p + 22)))};
    if (size >= 30) // 1 to 8 bits: a palette picture; 16: 2 bytes; 24: 3; others 4
        found.bytesPerPixel = std::clamp((littleEndian16(p + 28) + 7) / 8, 1u, 4u);
    return found;
}

std::optional<PictureSize> pngSize(const uint8_t* p, size_t size)
{
    if (size < 25 || std::memcmp(p + 12, "IHDR", 4) != 0)
        return std::nullopt;
    PictureSize found{bigEndian32(p + 16), bigEndian32(p + 20)};
    // 16 bits per sample decode to 16-bit RGBA at most, others to 8-bit RGBA at most.
    found.bytesPerPixel = p[24] == 16 ? 8 : 4;
    return found;
}

std::optional<PictureSize> sizeOf(PhotoType type, const uint8_t* p, size_t size)
{
    switch (type) {
    case PhotoType::Jpeg:
        return jpegSize(p, size);
    case PhotoType::Gif:
        if (size < 10)
            return std::nullopt;
        // Decoded as 32-bit pixels, with a second copy kept for frames that restore it.
        return PictureSize{littleEndian16(p + 6), littleEndian16(p + 8), 8};
    case PhotoType::Bitmap:
        return bmpSize(p, size);
    case PhotoType::Png:
        return pngSize(p, size);
    case PhotoType::Tiff:
    case PhotoType::Heif:
    case PhotoType::Webp:
    case PhotoType::None:
        break;
    }
    return std::nullopt;
}

bool hasSignature(PhotoType type, const uint8_t* p, size_t size)
{
    switch (type) {
    case PhotoType::Jpeg:
        return startsWith(p, size, "\xff\xd8\xff", 3);
    case PhotoType::Gif:
        return startsWith(p, size, "GIF87a", 6) || startsWith(p, size, "GIF89a", 6);
    case PhotoType::Bitmap:
        return startsWith(p, size, "BM", 2);
    case PhotoType::Png:
        return startsWith(p, size, "\x89PNG\r\n\x1a\n", 8);
    case PhotoType::Tiff:
    case PhotoType::Heif:
    case PhotoType::Webp:
    case PhotoType::None:
        break;
    }
    return false;
}

} // namespace

PictureSize ReadPictureSize(PhotoType type, const uint8_t* bytes, size_t size,
                            const std::string& path)
{
    const std::string name = PhotoTypeName(type);
    if (!hasSignature(type, bytes, size))
        throw base::FileError(base::FileError::Kind::NotOfType, path, "not a " + name + " file");
    std::optional<PictureSize> found = sizeOf(type, bytes, size);
    if (!found)
        throw base::FileError(base::FileError::Kind::Damaged, path,
                              "no picture size in the " + name + " header");
    return *found;
}

} // namespace imaging
