#pragma once

#include "effects/Geometry.h"
#include "imaging/ListText.h"

#include <cstdint>
#include <string>

namespace convert {

using effects::RoundHalfEven;

// PhotoCount x 50 + PhotoCount x FramesPerPhoto.
int32_t TotalFrames(int32_t photoCount, int32_t framesPerPhoto);

// The frame at which photo index (from 0) starts to come in: the first photo's transition
// opens the video; each later one begins after the frame that ends the previous photo's
// hold, the change frame, which still shows that photo.
int32_t PhotoStartFrame(int32_t index, int32_t framesPerPhoto);

// round(TotalFrames / FrameRate): the planned play time in whole seconds.
int32_t TotalSeconds(int32_t totalFrames, double frameRate);

// "hh:mm:ss", hours of 100 and more with all their digits (67 gives 00:01:07): the same text
// as a music file's play length.
using imaging::PlayTimeText;

// round(TotalFrames / FrameRate x BytesPerSecond), in extended precision, in that order.
int64_t ExpectedSizeBytes(int32_t totalFrames, double frameRate, long double bytesPerSecond);

// "预期文件大小：" and the size as Byte, KB (up to 1048576 bytes) or MB with two decimals.
std::string ExpectedSizeText(int32_t totalFrames, double frameRate, long double bytesPerSecond);

} // namespace convert
