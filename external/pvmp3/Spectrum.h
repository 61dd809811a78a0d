#pragma once

#include <cstddef>

namespace pvmp3 {

// Loudness of `bands` frequency bands of a stretch of mono sound (-1..1), lowest first, each
// 0 (60 dB or more below full scale, or silence) to 1 (a full-scale tone). The bands divide
// 50 Hz to 16 kHz (or half the sample rate, if lower) in equal musical steps, each at least one
// frequency bin wide, and a band's level is that of its strongest bin. count must be a power
// of two (2048 suits 44100 Hz); the samples are windowed before the transform.
void computeBandLevels(const float* samples, size_t count, int sampleRate, float* levels,
                       int bands);

} // namespace pvmp3
