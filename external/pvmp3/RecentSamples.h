#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace pvmp3 {

// The last stretch of sound handed to the audio device, mixed to mono, for the spectrum: the
// device callback appends, the window's poll takes a copy.
class RecentSamples {
public:
    explicit RecentSamples(size_t length);

    size_t length() const { return samples_.size(); }

    // Appends interleaved stereo frames, forgetting the oldest.
    void append(const int16_t* frames, size_t frameCount);

    // Copies the last length() samples, oldest first, as -1..1, to out.
    void copyTo(float* out) const;

    // Back to silence.
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<float> samples_;
    size_t next_ = 0; // where the next sample goes, so also the oldest one
};

} // namespace pvmp3
