#pragma once

namespace pvmp3 {

// Every file is resampled to this one device format: interleaved signed 16-bit stereo.
constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;

} // namespace pvmp3
