/*
 * Decides whether, and to what size, a photo is shrunk while it is decoded, working from its
 * fitted size for the target.
 */
#include "ShrinkWhileDecoding.h"

#include <algorithm>

namespace imaging {
namespace {

// A whole decode that takes more than this is avoided wherever the photo can be shrunk.
constexpr int64_t kLargeWholeDecodeBytes = int64_t(64) << 20;

} // namespace

FittedSize ShrunkSize(int64_t width, int64_t height, FitTarget target)
{
    const FittedSize fitted = FitSize(int(width), int(height), target.width, target.height);
    return {int(std::min<int64_t>(width, 2 * int64_t(fitted.width))),
            int(std::min<int64_t>(height, 2 * int64_t(fitted.height)))};
}

bool WorthShrinking(int64_t width, int64_t height, int64_t wholeDecodeBytes, FitTarget target)
{
    if (target.width <= 0 || target.height <= 0 || width <= 0 || height <= 0)
        return false;
    const FittedSize shrunk = ShrunkSize(width, height, target);
    const int64_t pixels = width * height;
    const int64_t shrunkPixels = int64_t(shrunk.width) * shrunk.height;
    // For example, 4000 x 3000 for 1920 x 1080 fits 1440 x 1080 and shrinks to 2880 x 2160. Its
    // 12,000,000 pixels are fewer than twice 6,220,800, and a whole decode of 48,000,000 bytes is
    // under 64 MiB, so it is not shrunk.
    return pixels >= 2 * shrunkPixels
        || (pixels > shrunkPixels && wholeDecodeBytes > kLargeWholeDecodeBytes);
}

} // namespace imaging
