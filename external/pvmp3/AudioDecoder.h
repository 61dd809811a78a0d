#pragma once

#include "InputFile.h"

#include "ffmpeg/AvPtr.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pvmp3 {

// Decodes a music file from its beginning into the output format of OutputFormat.h.
class AudioDecoder {
public:
    // Opens the file and its decoder; throws std::runtime_error naming the path when either
    // fails.
    explicit AudioDecoder(const std::string& path);

    // Replaces samples with the next stretch of sound, interleaved stereo. False at the end of
    // the file. Damaged frames are skipped; any other decoding failure throws.
    bool decode(std::vector<int16_t>& samples);

private:
    bool feedDecoder();
    void convert(const AVFrame& frame, std::vector<int16_t>& samples);

    std::string path_;
    InputFile input_;
    av::CodecContextPtr codec_;
    av::PacketPtr packet_ = av::allocPacket();
    av::FramePtr frame_ = av::allocFrame();
    av::SwrPtr resampler_;
    int resamplerRate_ = 0;
    int resamplerFormat_ = -1;
    int resamplerChannels_ = 0;
    bool flushed_ = false;
};

} // namespace pvmp3
