#pragma once

// Music files made by the tests: tones written as WAV by hand and as MPEG audio through
// FFmpeg's encoders, in a scratch folder removed afterwards.

#include "tests/support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace pvmp3_test {

using ScratchFolder = testing_helpers::TempDir;

struct Tone {
    double seconds = 1.0;
    double frequency = 1000.0;
    double amplitude = 0.5; // of full scale
    int sampleRate = 44100;
    int channels = 2;
};

// 16-bit PCM WAV, RIFF header and samples written byte by byte.
void writeToneWav(const std::string& path, const Tone& tone);

// Raw MPEG audio frames (no container, no length header) from the named FFmpeg encoder, e.g.
// "libmp3lame" or "mp2"; the last frame is padded with silence. With `variableRate` the encoder
// picks the bit rate of each frame (where it can). False when the encoder is not available.
bool writeToneMpeg(const std::string& path, const Tone& tone, const char* encoder,
                   bool variableRate = false);

// Silence for `silentSeconds`, then white noise at full scale until `seconds`: quiet frames
// first and busy ones after, so a variable bit rate changes a lot along the file.
bool writeQuietThenNoisyMpeg(const std::string& path, double silentSeconds, double seconds);

void writeBytes(const std::string& path, const std::string& bytes);

// Deterministic noise, no music file format in it.
std::string garbageBytes(size_t size);

} // namespace pvmp3_test
