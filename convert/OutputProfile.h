#pragma once

#include "DiscFormat.h"

#include <cstdint>
#include <string>

namespace convert {

// The complete set of encoder parameters for one disc format (or MP4 size) on one TV system.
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
    // MP4: the frame is the picture shown (square pixels), not a 4:3 television picture.
    bool SquarePixels = false;
    // MP4: the H.264 encoder's constant quality (CRF, lower is finer); 0 for the discs, whose
    // video is coded at the bit rates above.
    int Quality = 0;
};

constexpr int OutputProfileCount = 6;
extern const OutputProfile OutputProfiles[OutputProfileCount];

// "MP4-720p" and "MP4-1080p", each at the NTSC and at the PAL frame rate.
constexpr int Mp4ProfileCount = 4;
extern const OutputProfile Mp4Profiles[Mp4ProfileCount];

// "VCD-NTSC" ... "DVD-PAL": the format and the TV system joined by a hyphen; "MP4-720p" and
// "MP4-1080p" for the MP4 files, whichever the TV system.
std::string ProfileName(DiscFormat format, TvSystem tv);

// The disc profile of that exact name (letter case matters), or nullptr.
const OutputProfile* FindOutputProfile(const std::string& name);
const OutputProfile& SelectOutputProfile(DiscFormat format, TvSystem tv);

// The frame rate the job times every frame with: 29.97 for NTSC, 25 for PAL (not the
// encoder's 30000/1001).
double JobFrameRate(TvSystem tv);

} // namespace convert
