/*
 * Turns a block of mono samples into band loudness. magnitudes applies a Hann window and runs
 * transform, a radix-2 FFT. computeBandLevels then takes the strongest bin in each logarithmically
 * spaced band and maps it through loudness to 0..1.
 */
#include "Spectrum.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace pvmp3 {

namespace {

using Complex = std::complex<float>;

// In-place iterative radix-2 transform; data.size() is a power of two.
void transform(std::vector<Complex>& data)
{
    const size_t n = data.size();
    // Steps j through i's bit-reversed value by adding one from the top bit down; swapping only
    // when i < j exchanges each pair once.
    for (size_t i = 1, j = 0; i < n; ++i) { // bit-reversal permutation
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(data[i], data[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2 * std::numbers::pi / double(len);
        const Complex step(float(std::cos(angle)), float(std::sin(angle)));
        for (size_t start = 0; start < n; start += len) {
            Complex w(1.0f, 0.0f);
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                const Complex odd = data[start + k + len / 2] * w;
                // Butterfly: the lower slot gets even plus twiddled odd, the upper slot even minus
                // it.
                data[start + k + len / 2] = data[start + k] - odd;
                data[start + k] += odd;
            }
        }
    }
}

// Magnitudes of bins 0..count/2 of the Hann-windowed samples, scaled so that a full-scale
// sine peaks at 1 (the window halves the usual count/2).
std::vector<float> magnitudes(const float* samples, size_t count)
{
    std::vector<Complex> data(count);
    for (size_t i = 0; i < count; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(count));
        data[i] = Complex(float(samples[i] * hann), 0.0f);
    }
    transform(data);
    std::vector<float> result(count / 2 + 1);
    // An unwindowed full-scale sine gives count/2 in its bin, and the Hann window halves that,
    // hence 4/count.
    const float scale = 4.0f / float(count);
    for (size_t i = 0; i < result.size(); ++i)
        result[i] = std::abs(data[i]) * scale;
    return result;
}

float loudness(float magnitude)
{
    constexpr float floorDb = -60.0f;
    if (magnitude <= 0.0f)
        return 0.0f;
    const float db = 20.0f * std::log10(magnitude);
    // -60 dB maps to 0 and 0 dB to 1; e.g. a magnitude of 0.1 is -20 dB, giving 1 - (-20 / -60) =
    // 0.67.
    return std::clamp(1.0f - db / floorDb, 0.0f, 1.0f);
}

} // namespace

void computeBandLevels(const float* samples, size_t count, int sampleRate, float* levels, int bands)
{
    if (bands <= 0)
        return;
    const std::vector<float> bins = magnitudes(samples, count);
    const size_t lastBin = bins.size() - 1;
    const double binHz = double(sampleRate) / double(count);
    const double low = 50.0;
    const double high = std::min(16000.0, sampleRate / 2.0);

    // At 44100 Hz with 2048 samples a bin is about 21.5 Hz, so the first band starts at bin 2; bin
    // 0, the constant offset, is never used.
    size_t first = std::clamp<size_t>(size_t(std::lround(low / binHz)), 1, lastBin);
    for (int b = 0; b < bands; ++b) {
        const double edge = low * std::pow(high / low, double(b + 1) / bands);
        const size_t end
            = std::clamp<size_t>(size_t(std::lround(edge / binHz)), first + 1, lastBin + 1);
        float peak = 0.0f;
        for (size_t i = first; i < end && i <= lastBin; ++i)
            peak = std::max(peak, bins[i]);
        levels[b] = loudness(peak);
        // Capping first at lastBin makes any band beyond the top reread the last bin rather than
        // read past the array.
        first = std::min(end, lastBin);
    }
}

} // namespace pvmp3
