/*
 * Reader threads claim photos in order, estimate each decode's memory, wait to be admitted under
 * the shared budget, read the photo and store the result or its error in read_. take() hands the
 * results out strictly in order. One mutex and one condition variable serve every wait, and each
 * change of state wakes every waiter so that each can test its own condition.
 */
#include "PhotoReadAhead.h"

#include <algorithm>
#include <stdexcept>

namespace convert {

// read_ has one empty slot per photo, and each slot is filled once by whichever reader claimed
// that photo.
PhotoReadAhead::PhotoReadAhead(const ConversionInput& input, int frameWidth, int frameHeight,
                               Settings settings)
    : input_(input)
    , frameWidth_(frameWidth)
    , frameHeight_(frameHeight)
    , settings_(settings)
    , read_(input.PhotoPaths.size())
{
    // At least one reader is started even when Readers is 0. The threads start in the body, after
    // every member they use has been built.
    const size_t readers = std::max<size_t>(1, settings_.Readers);
    for (size_t i = 0; i < readers; ++i)
        readers_.emplace_back(&PhotoReadAhead::work, this);
}

PhotoReadAhead::~PhotoReadAhead()
{
    {
        const std::lock_guard lock(mutex_);
        // stopping_ is set under the lock so that no waiter can test its condition between the
        // change and the wake-up.
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& reader : readers_)
        reader.join();
}

PhotoFrame PhotoReadAhead::take(size_t i)
{
    std::unique_lock lock(mutex_);
    // i must be exactly the next photo not yet taken, and it must exist.
    if (i != taken_ || i >= read_.size())
        throw std::logic_error("PhotoReadAhead: photo " + std::to_string(i)
                               + " taken out of order");
    changed_.wait(lock, [&] { return read_[i].has_value(); });
    Read read = std::move(*read_[i]);
    read_[i].reset();
    ++taken_;
    lock.unlock();
    // Advancing taken_ may open the Depth window for a reader waiting in claim().
    changed_.notify_all();
    if (read.Error)
        std::rethrow_exception(read.Error);
    return std::move(read.Frame);
}

void PhotoReadAhead::work()
{
    size_t photo = 0;
    while (claim(photo)) {
        const int64_t bytes
            = PhotoFrameMemory(input_.PhotoPaths[photo], input_.RotationTexts[photo], input_.Fit,
                               frameWidth_, frameHeight_);
        if (!admit(bytes))
            return;
        Read done = read(photo);
        {
            const std::lock_guard lock(mutex_);
            // The photo's budget is given back under the same lock that publishes its result.
            decodingBytes_ -= bytes;
            --decoding_;
            read_[photo] = std::move(done);
        }
        changed_.notify_all();
    }
}

// The next photo to read, once the photo `Depth` places before it has been taken; false
// when there is none left or the reading stops.
bool PhotoReadAhead::claim(size_t& photo)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] {
        // With Depth 2 and nothing taken yet, photos 0 and 1 may be claimed; photo 2 waits until
        // photo 0 is taken.
        return stopping_ || next_ >= read_.size() || next_ < taken_ + settings_.Depth;
    });
    if (stopping_ || next_ >= read_.size())
        return false;
    photo = next_++;
    return true;
}

// Waits until a decode expected to take `bytes` may start beside those under way; false when
// the reading stops.
bool PhotoReadAhead::admit(int64_t bytes)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] {
        // decoding_ == 0 lets a lone decode through even above the budget. For example, with a 160
        // MiB budget and 100 MiB under way, an 80 MiB decode waits.
        return stopping_ || decoding_ == 0 || decodingBytes_ + bytes <= settings_.SharedDecodeBytes;
    });
    if (stopping_)
        return false;
    decodingBytes_ += bytes;
    ++decoding_;
    return true;
}

PhotoReadAhead::Read PhotoReadAhead::read(size_t photo) const
{
    Read read;
    try {
        // Each read gets its own turn buffer, so the readers share no bitmap.
        imaging::Bitmap turnBuffer;
        PreparePhotoFrame(input_.PhotoPaths[photo], input_.RotationTexts[photo], input_.Fit,
                          frameWidth_, frameHeight_, turnBuffer, read.Frame);
    } catch (...) {
        // Any exception is kept and rethrown by take() when the consumer reaches this photo.
        read.Error = std::current_exception();
    }
    return read;
}

} // namespace convert
