#pragma once

#include "ConversionInput.h"
#include "PhotoFrame.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace convert {

// The photos of a run read, turned and fitted in their order on a thread of their own, up to
// `depth` photos beyond the last one taken. A photo that is slow to decode (a big PNG takes
// about twice a JPEG's time) is then read while the photos before it are still shown, and the
// encoder does not wait for it. The photos are read one at a time, so the memory a decode
// takes is that of one photo, as without the reading ahead.
class PhotoReadAhead {
public:
    PhotoReadAhead(const ConversionInput& input, int frameWidth, int frameHeight, size_t depth);
    // Waits for the photo being read; the ones after it are not read.
    ~PhotoReadAhead();
    PhotoReadAhead(const PhotoReadAhead&) = delete;
    PhotoReadAhead& operator=(const PhotoReadAhead&) = delete;

    // Photo i, waited for. The photos are taken in their order (0, 1, 2...); the error that
    // stopped a photo's reading is thrown here, when the photo is taken.
    PhotoFrame take(size_t i);

private:
    struct Read {
        PhotoFrame Frame;
        std::exception_ptr Error;
    };

    void work();

    const std::vector<std::string> paths_;
    const std::vector<std::string> rotations_;
    const FitMode fit_;
    const int frameWidth_;
    const int frameHeight_;
    const size_t depth_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Read> read_; // photos taken_, taken_ + 1... as far as they are read
    size_t taken_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace convert
