#include "Estimates.h"

#include "imaging/ListText.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

namespace convert {

int64_t RoundHalfEven(long double v)
{
    // nearbyint follows the current rounding mode, which is to-nearest-even unless changed.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double r = std::nearbyint(v);
    std::fesetround(mode);
    return static_cast<int64_t>(r);
}

int32_t TotalFrames(int32_t photoCount, int32_t framesPerPhoto)
{
    return photoCount * 50 + photoCount * framesPerPhoto;
}

int32_t TotalSeconds(int32_t totalFrames, double frameRate)
{
    return int32_t(RoundHalfEven(static_cast<long double>(totalFrames) / frameRate));
}

std::string PlayTimeText(int64_t seconds)
{
    const int64_t minutes = seconds / 60, secs = seconds - minutes * 60, hours = minutes / 60;
    char text[48];
    if (hours > 0)
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                      static_cast<long long>(minutes % 60), static_cast<long long>(secs));
    else
        std::snprintf(text, sizeof text, "00:%02lld:%02lld", static_cast<long long>(minutes),
                      static_cast<long long>(secs));
    return text;
}

int64_t ExpectedSizeBytes(int32_t totalFrames, double frameRate, long double bytesPerSecond)
{
    const long double seconds = static_cast<long double>(totalFrames) / frameRate;
    return RoundHalfEven(seconds * bytesPerSecond);
}

std::string ExpectedSizeText(int32_t totalFrames, double frameRate, long double bytesPerSecond)
{
    return "预期文件大小：" + imaging::ByteSizeText(ExpectedSizeBytes(totalFrames, frameRate, bytesPerSecond));
}

} // namespace convert
