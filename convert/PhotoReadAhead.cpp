#include "PhotoReadAhead.h"

#include <stdexcept>

namespace convert {

PhotoReadAhead::PhotoReadAhead(const ConversionInput& input, int frameWidth, int frameHeight,
                               size_t depth)
    : paths_(input.PhotoPaths)
    , rotations_(input.RotationTexts)
    , fit_(input.Fit)
    , frameWidth_(frameWidth)
    , frameHeight_(frameHeight)
    , depth_(depth < 1 ? 1 : depth)
{
    worker_ = std::thread(&PhotoReadAhead::work, this);
}

PhotoReadAhead::~PhotoReadAhead()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

PhotoFrame PhotoReadAhead::take(size_t i)
{
    if (i != taken_ || i >= paths_.size())
        throw std::logic_error("PhotoReadAhead: photo " + std::to_string(i)
                               + " taken out of order");
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !read_.empty(); });
    Read read = std::move(read_.front());
    read_.pop_front();
    ++taken_;
    lock.unlock();
    changed_.notify_all();
    if (read.Error)
        std::rethrow_exception(read.Error);
    return std::move(read.Frame);
}

void PhotoReadAhead::work()
{
    imaging::Bitmap turnBuffer;
    for (size_t next = 0; next < paths_.size(); ++next) {
        {
            std::unique_lock lock(mutex_);
            // Photo `next` may be read once the photo depth_ places before it has been taken.
            changed_.wait(lock, [&] { return stopping_ || next < taken_ + depth_; });
            if (stopping_)
                return;
        }
        Read read;
        try {
            PreparePhotoFrame(paths_[next], rotations_[next], fit_, frameWidth_, frameHeight_,
                              turnBuffer, read.Frame);
        } catch (...) {
            read.Error = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex_);
            read_.push_back(std::move(read));
        }
        changed_.notify_all();
    }
}

} // namespace convert
