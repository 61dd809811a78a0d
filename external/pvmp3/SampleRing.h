#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace pvmp3 {

// The queue of decoded stereo frames between the decoding thread, which waits while it is full,
// and the audio device's callback, which never waits for sound: what is missing it plays as
// silence.
class SampleRing {
public:
    explicit SampleRing(size_t capacityFrames);

    // Appends the interleaved stereo frames, waiting for room as the device plays. False, with
    // part of the frames possibly dropped, once cancel() was called.
    bool push(const int16_t* frames, size_t frameCount);

    // Moves up to frameCount frames to out and fills the rest of out with silence. Returns the
    // number of frames that came from the queue.
    size_t pop(int16_t* out, size_t frameCount);

    // Makes push return false now and until reset().
    void cancel();

    // Empties the queue and lets push wait again.
    void reset();

private:
    std::mutex mutex_;
    std::condition_variable room_;
    std::vector<int16_t> samples_;
    size_t capacity_; // frames
    size_t head_ = 0; // first queued frame
    size_t size_ = 0; // queued frames
    bool cancelled_ = false;
};

} // namespace pvmp3
