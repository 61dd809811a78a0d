#pragma once

#include "ConversionInput.h"

#include <cstdint>
#include <string>

namespace convert {

// The numbers shown when a run starts.
struct ConversionPlan {
    std::string ProfileName;
    int FrameWidth = 0;
    int FrameHeight = 0;
    int32_t FramesPerPhoto = 0;
    int32_t TotalFrames = 0;
    int32_t TotalSeconds = 0;
    std::string PlayTimeText; // "00:01:07"
    std::string ExpectedSizeText; // "预期文件大小：9.15MB"
    int64_t ExpectedBytes = 0;
};

// The estimates of a run, computed from its input alone.
ConversionPlan ComputePlan(const ConversionInput& input);

} // namespace convert
