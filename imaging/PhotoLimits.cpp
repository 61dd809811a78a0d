#include "PhotoLimits.h"

#include <stdexcept>

namespace imaging {

void CheckPictureSize(int64_t width, int64_t height, const std::string& path)
{
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width <= 0 || height <= 0)
        throw std::runtime_error(path + ": picture size " + size + " is not valid");
    if (width > kMaxPhotoPixels || height > kMaxPhotoPixels || width * height > kMaxPhotoPixels)
        throw std::runtime_error(path + ": picture size " + size + " is too large (more than "
                                 + std::to_string(kMaxPhotoPixels / 1'000'000)
                                 + " million pixels)");
}

} // namespace imaging
