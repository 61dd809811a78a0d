#pragma once

extern "C" {
#include <libavutil/samplefmt.h>
}

namespace mcl {

// The sample layout the audio encoder takes, into which every music item is converted.
struct AudioFormat {
    int sampleRate = 0;
    int channels = 0;
    AVSampleFormat sampleFormat = AV_SAMPLE_FMT_NONE;
};

} // namespace mcl
