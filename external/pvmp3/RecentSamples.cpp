/*
 * Keeps a mono ring of the latest samples under one mutex. append overwrites the oldest slot at
 * next_, so copyTo must start at next_ to give the oldest sample first, and clear resets both the
 * contents and that position.
 */
#include "RecentSamples.h"

#include "OutputFormat.h"

#include <algorithm>

namespace pvmp3 {

RecentSamples::RecentSamples(size_t length)
    : samples_(length, 0.0f)
{
}

void RecentSamples::append(const int16_t* frames, size_t frameCount)
{
    static_assert(kOutputChannels == 2);
    // Summing two channels doubles the range, so dividing by 2 x 32768 maps -32768 plus -32768 to
    // exactly -1.
    constexpr float scale = 1.0f / (2 * 32768.0f);
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < frameCount; ++i, frames += 2) {
        samples_[next_] = (float(frames[0]) + float(frames[1])) * scale;
        next_ = next_ + 1 == samples_.size() ? 0 : next_ + 1;
    }
}

void RecentSamples::copyTo(float* out) const
{
    std::lock_guard lock(mutex_);
    const auto oldest = samples_.begin() + static_cast<std::ptrdiff_t>(next_);
    out = std::copy(oldest, samples_.end(), out);
    std::copy(samples_.begin(), oldest, out);
}

void RecentSamples::clear()
{
    std::lock_guard lock(mutex_);
    std::fill(samples_.begin(), samples_.end(), 0.0f);
    next_ = 0;
}

} // namespace pvmp3
