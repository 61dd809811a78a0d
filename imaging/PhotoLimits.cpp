/*
 * Enforces the picture size and decode memory limits, throwing base::FileError with the size in
 * its message. A side that is not positive is Damaged; too many pixels or too much memory is
 * TooLarge.
 */
#include "PhotoLimits.h"

#include "base/FileError.h"

#include <stdexcept>

namespace imaging {
namespace {

std::string sizeText(int64_t width, int64_t height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

} // namespace

void CheckPictureSize(int64_t width, int64_t height, const std::string& path)
{
    const std::string size = sizeText(width, height);
    if (width <= 0 || height <= 0)
        throw base::FileError(base::FileError::Kind::Damaged, path,
                              "picture size " + size + " is not valid");
    // Each side is checked before the product. Both sides are then at most 200 million, so their
    // 64-bit product cannot overflow.
    if (width > kMaxPhotoPixels || height > kMaxPhotoPixels || width * height > kMaxPhotoPixels)
        throw base::FileError(base::FileError::Kind::TooLarge, path,
                              "picture size " + size + " is too large (more than "
                                  + std::to_string(kMaxPhotoPixels / 1'000'000)
                                  + " million pixels)");
}

void CheckDecodeMemory(int64_t bytes, int64_t width, int64_t height, const std::string& path)
{
    if (bytes <= kPhotoMemoryBudget)
        return;
    constexpr int64_t mb = 1 << 20;
    // MB are rounded up: 469,762,049 bytes (448 MB plus one byte) reports 449 MB needed, at most
    // 448 MB.
    throw base::FileError(base::FileError::Kind::TooLarge, path,
                          "picture size " + sizeText(width, height) + " is too large to decode ("
                              + std::to_string((bytes + mb - 1) / mb) + " MB needed, at most "
                              + std::to_string(kPhotoMemoryBudget / mb) + " MB)");
}

} // namespace imaging
