#pragma once

#include <cstdint>
#include <string>

namespace imaging {

// Pictures beyond this many pixels are refused before their pixels are allocated: a damaged
// or hostile header cannot make the program allocate gigabytes.
constexpr int64_t kMaxPhotoPixels = 200'000'000;

// Photo files read whole into memory (all but TIFF) may not be larger than this.
constexpr int64_t kMaxPhotoFileBytes = int64_t(1) << 30;

// Throws "<path>: picture size W x H ..." when a side is not positive or the picture has
// more than kMaxPhotoPixels pixels.
void CheckPictureSize(int64_t width, int64_t height, const std::string& path);

} // namespace imaging
