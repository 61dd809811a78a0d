#pragma once

#include "ConversionInput.h"
#include "PhotoFrame.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace convert {

// The photos of a run read, turned and fitted on threads of their own, in their order, up to
// Depth photos beyond the last one taken. A photo that is slow to decode (a big PNG takes
// about twice a JPEG's time) is then read while the photos before it are still shown, and the
// encoder does not wait for it; with two readers, a short run's photos are read on both
// cores. Two photos are decoded at the same time only while the memory their decodes are
// expected to take stays within a budget (big photos and formats whose header does not tell
// are decoded alone), so reading ahead does not raise the run's peak memory beyond it.
class PhotoReadAhead {
public:
    struct Settings {
        size_t Depth = 2;
        size_t Readers = 2;
        int64_t SharedDecodeBytes = int64_t(160) << 20; // two decodes at once within this
    };

    PhotoReadAhead(const ConversionInput& input, int frameWidth, int frameHeight,
                   Settings settings);
    // Waits for the photos being read; the ones after them are not read.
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
    bool claim(size_t& photo);
    bool admit(int64_t bytes);
    Read read(size_t photo) const;

    const ConversionInput input_;
    const int frameWidth_;
    const int frameHeight_;
    const Settings settings_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::optional<Read>> read_; // by photo, until taken
    size_t next_ = 0; // the next photo to read
    size_t taken_ = 0;
    int64_t decodingBytes_ = 0; // expected memory of the decodes under way
    size_t decoding_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> readers_;
};

} // namespace convert
