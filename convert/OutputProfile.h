#pragma once

#include "DiscFormat.h"

#include <cstdint>
#include <string>

namespace convert {

// The complete set of encoder parameters for one disc format on one TV system.
struct OutputProfile {
    const char* Name;
    int FrameWidth;
    int FrameHeight;
    double EncoderFrameRate; // given to the encoder: 30000/1001 for NTSC, 25 for PAL
    bool Mpeg2;
    int VideoCodec;
    int VideoBitRate[3]; // kbit/s: target, minimum, maximum
    int AudioCodec;
    int AudioSampleRate;
    int AudioChannels;
    int AudioBits;
    int AudioBitRate; // kbit/s
    long double BytesPerSecond; // only for the expected file size
};

constexpr int OutputProfileCount = 6;
extern const OutputProfile OutputProfiles[OutputProfileCount];

// "VCD-NTSC" ... "DVD-PAL": the format and the TV system joined by a hyphen.
std::string ProfileName(DiscFormat format, TvSystem tv);

// The profile of that exact name (letter case matters), or nullptr.
const OutputProfile* FindOutputProfile(const std::string& name);
const OutputProfile& SelectOutputProfile(DiscFormat format, TvSystem tv);

// The frame rate the job times every frame with: 29.97 for NTSC, 25 for PAL (not the
// encoder's 30000/1001).
double JobFrameRate(TvSystem tv);

} // namespace convert
