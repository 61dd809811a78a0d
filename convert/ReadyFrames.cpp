/*
 * A bounded queue: push blocks while the queue is full, pop waits with a time limit, and close
 * releases both sides for good.
 */
#include "ReadyFrames.h"

namespace convert {

bool ReadyFrames::push(ReadyFrame frame)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return closed_ || frames_.size() < capacity_; });
    if (closed_)
        return false;
    frames_.push_back(std::move(frame));
    changed_.notify_all();
    return true;
}

bool ReadyFrames::pop(ReadyFrame& frame, std::chrono::milliseconds wait)
{
    std::unique_lock lock(mutex_);
    // wait_for with a predicate returns false when the time runs out.
    if (!changed_.wait_for(lock, wait, [this] { return closed_ || !frames_.empty(); }))
        return false;
    // Reached when the queue was closed: there is no frame left to give.
    if (frames_.empty())
        return false;
    frame = std::move(frames_.front());
    frames_.pop_front();
    changed_.notify_all();
    return true;
}

void ReadyFrames::close()
{
    const std::lock_guard lock(mutex_);
    closed_ = true;
    // Frames still queued are discarded.
    frames_.clear();
    changed_.notify_all();
}

} // namespace convert
