#pragma once

#include "VideoFrameSource.h"

#include "external/MclDef.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>

namespace convert {

// One request of the encoder's video source, answered ahead of time: the answer, the picture
// in the encoder's colours (sharing its planes with the pictures before it while a photo is
// held), or the error that ended the frames; and how many photo warnings the job had by then.
struct ReadyFrame {
    FrameAnswer Answer;
    MclImagePtr Picture;
    std::exception_ptr Error;
    size_t WarningCount = 0;
};

// A small bounded queue of ready frames between the thread that draws them and the thread
// that encodes them. close() wakes both sides for good: push() then drops its frame and
// pop() finds nothing more to wait for.
class ReadyFrames {
public:
    explicit ReadyFrames(size_t capacity)
        : capacity_(capacity)
    {
    }

    // Waits for room; false when the queue was closed (the frame is dropped).
    bool push(ReadyFrame frame);
    // Waits at most `wait` for a frame; false if none came (or the queue was closed).
    bool pop(ReadyFrame& frame, std::chrono::milliseconds wait);
    void close();

private:
    const size_t capacity_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<ReadyFrame> frames_;
    bool closed_ = false;
};

} // namespace convert
