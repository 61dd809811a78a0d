/*
 * Turns the photo count, hold frames, frame rate and byte rate into frame totals, start frames,
 * seconds and size figures for the plan.
 */
#include "Estimates.h"

#include "imaging/ListText.h"

namespace convert {

int32_t TotalFrames(int32_t photoCount, int32_t framesPerPhoto)
{
    // Each photo gets 50 transition frames plus its hold: 3 photos holding 125 frames each give
    // 525.
    return photoCount * 50 + photoCount * framesPerPhoto;
}

int32_t PhotoStartFrame(int32_t index, int32_t framesPerPhoto)
{
    // Index 0 starts at frame 0; with 125 hold frames, index 1 starts at 1 x 175 + 1 = 176.
    return index == 0 ? 0 : index * (50 + framesPerPhoto) + 1;
}

int32_t TotalSeconds(int32_t totalFrames, double frameRate)
{
    return int32_t(RoundHalfEven(static_cast<long double>(totalFrames) / frameRate));
}

int64_t ExpectedSizeBytes(int32_t totalFrames, double frameRate, long double bytesPerSecond)
{
    const long double seconds = static_cast<long double>(totalFrames) / frameRate;
    return RoundHalfEven(seconds * bytesPerSecond);
}

std::string ExpectedSizeText(int32_t totalFrames, double frameRate, long double bytesPerSecond)
{
    return "预期文件大小："
        + imaging::ByteSizeText(ExpectedSizeBytes(totalFrames, frameRate, bytesPerSecond));
}

} // namespace convert
