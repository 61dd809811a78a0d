/*
 * Bounded queue of interleaved frames under one mutex. push copies in contiguous runs after the
 * tail and waits on room_ while the queue is full. pop copies runs from head_ and wakes the
 * pusher. cancel ends any wait until reset.
 */
#include "SampleRing.h"

#include "OutputFormat.h"

#include <algorithm>
#include <cstring>

namespace pvmp3 {

SampleRing::SampleRing(size_t capacityFrames)
    : samples_(capacityFrames * kOutputChannels)
    , capacity_(capacityFrames)
{
}

bool SampleRing::push(const int16_t* frames, size_t frameCount)
{
    std::unique_lock lock(mutex_);
    while (frameCount > 0) {
        room_.wait(lock, [this] { return cancelled_ || size_ < capacity_; });
        if (cancelled_)
            return false;
        const size_t tail = (head_ + size_) % capacity_;
        // A run stops at the free room or at the buffer's end, whichever comes first; e.g.
        // capacity 8, head 6 and size 1 give tail 7 and copy one frame, then the next run wraps to
        // slot 0.
        const size_t count = std::min({frameCount, capacity_ - size_, capacity_ - tail});
        std::memcpy(&samples_[tail * kOutputChannels], frames,
                    count * kOutputChannels * sizeof(int16_t));
        size_ += count;
        frames += count * kOutputChannels;
        frameCount -= count;
    }
    return true;
}

size_t SampleRing::pop(int16_t* out, size_t frameCount)
{
    size_t taken = 0;
    {
        std::lock_guard lock(mutex_);
        while (taken < frameCount && size_ > 0) {
            const size_t count = std::min({frameCount - taken, size_, capacity_ - head_});
            std::memcpy(out + taken * kOutputChannels, &samples_[head_ * kOutputChannels],
                        count * kOutputChannels * sizeof(int16_t));
            head_ = (head_ + count) % capacity_;
            size_ -= count;
            taken += count;
        }
    }
    // Notified outside the lock so the woken pusher does not block on the mutex at once.
    if (taken > 0)
        room_.notify_one();
    // The device always gets frameCount frames, so any shortfall after an underrun is filled with
    // zeros.
    std::fill(out + taken * kOutputChannels, out + frameCount * kOutputChannels, int16_t{0});
    return taken;
}

void SampleRing::cancel()
{
    {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
    }
    room_.notify_all();
}

void SampleRing::reset()
{
    std::lock_guard lock(mutex_);
    head_ = 0;
    size_ = 0;
    cancelled_ = false;
}

} // namespace pvmp3
