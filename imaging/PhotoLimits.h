#pragma once

#include <cstdint>
#include <string>

namespace imaging {

// Pictures beyond this many pixels are refused before their pixels are allocated: a damaged
// or hostile header cannot make the program allocate gigabytes.
constexpr int64_t kMaxPhotoPixels = 200'000'000;

// The memory one photo's decoding may take, every copy included: the file's bytes, the
// decoder's frame and its own buffers, the converted frame and the picture. With the rest
// of the program (some 50 MB) a photo load stays under 512 MB. A picture whose decode would
// take more is decoded smaller where its format allows it (a JPEG at 1/2, 1/4, 1/8) and
// refused otherwise, before its pixels are allocated.
constexpr int64_t kPhotoMemoryBudget = int64_t(448) << 20;

// Photo files read whole into memory (all but TIFF) may not be larger than this: a larger
// file would not leave room for its decode within the budget anyway.
constexpr int64_t kMaxPhotoFileBytes = kPhotoMemoryBudget;

// What each pixel of an FFmpeg decode takes besides the decoder's frame: the frame converted
// to 32-bit colour and the picture it is copied to.
constexpr int64_t kConversionBytesPerPixel = 8;

// A JPEG with more scans than this is refused: each scan of a progressive JPEG makes the
// decoder walk the whole picture again, and real files have fewer than 20.
constexpr int64_t kMaxJpegScans = 1000;
// And a JPEG whose scans times its pixels pass this is refused too: 1000 scans of a 4096 x
// 4096 picture took 2.3 s. A 200-megapixel photo of 25 scans is still read.
constexpr int64_t kMaxJpegScanPixels = 5'000'000'000;

// Throws "<path>: picture size W x H ..." when a side is not positive or the picture has
// more than kMaxPhotoPixels pixels.
void CheckPictureSize(int64_t width, int64_t height, const std::string& path);

// Throws "<path>: picture size W x H is too large to decode (N MB needed, at most M MB)"
// when a decode of the W x H picture would take more than kPhotoMemoryBudget bytes.
void CheckDecodeMemory(int64_t bytes, int64_t width, int64_t height, const std::string& path);

} // namespace imaging
