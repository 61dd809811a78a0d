#pragma once

#include "PixelMemory.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace effects {

// A picture of 32 bits per pixel: bytes blue, green, red and one unused byte in memory
// order (0xXXRRGGBB read as a little-endian word), row 0 at the top, rows packed.
class FrameBitmap {
public:
    FrameBitmap() = default;
    FrameBitmap(int width, int height, uint32_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    uint32_t* row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint32_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    uint32_t pixel(int x, int y) const { return row(y)[x]; }
    void setPixel(int x, int y, uint32_t value) { row(y)[x] = value; }

    uint32_t* data() { return pixels_.data(); }
    const uint32_t* data() const { return pixels_.data(); }
    size_t byteSize() const { return pixels_.size() * sizeof(uint32_t); }

    void fill(uint32_t value);
    bool operator==(const FrameBitmap& other) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t, PixelAllocator<uint32_t>> pixels_;
};

// Builds a pixel value from its colour bytes; the unused byte is 0.
constexpr uint32_t Bgr(uint8_t r, uint8_t g, uint8_t b)
{
    return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

} // namespace effects
