#pragma once

extern "C" {
#include <libavutil/rational.h>
}

#include <cstdint>
#include <string>

namespace mcl {

// The parameters given to an encoder by its Set calls, as given (rates in bit/s). Nothing is
// checked against the others until the conversion starts (StreamPlan).
struct EncoderSettings {
    std::string videoPath;
    std::string audioPath;
    bool mpeg2 = false;
    AVRational frameRate{0, 1};
    int width = 0;
    int height = 0;
    int videoCodec = 0;
    int64_t videoTarget = 0;
    int64_t videoMinimum = 0;
    int64_t videoMaximum = 0;
    int videoQuality = 0; // H.264 CRF; 0: not given
    int audioCodec = 0;
    int sampleRate = 0;
    int channels = 0;
    int64_t audioBitRate = 0;
    bool bitExact = false;
};

} // namespace mcl
