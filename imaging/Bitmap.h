#pragma once

#include "effects/FrameBitmap.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace imaging {

// An allocator whose resize leaves new elements uninitialised: pixel buffers are written
// whole right after they are sized, and zeroing 100 MB first would be a wasted pass.
template <typename T>
struct UninitializedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <typename U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept
    {
    }
    template <typename U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using PixelBytes = std::vector<uint8_t, UninitializedAllocator<uint8_t>>;

// How the bytes of a bitmap's pixel are laid out. Every photo this program decodes is
// Bits32 (bytes blue, green, red, unused); the other formats exist so that turning and
// copying honour the size a pixel occupies.
enum class PixelFormat {
    Indexed8, // one palette index per pixel
    Bits15, // 5-5-5 colour in two bytes
    Bits16, // 5-6-5 colour in two bytes
    Bits24, // blue, green, red
    Bits32, // blue, green, red, unused
    Custom, // a layout this program cannot take apart into pixels
};

// A picture with a pixel format, rows from the top (row 0) downwards. Each row starts on a
// 4-byte boundary, as in a device-independent bitmap, so a row may end in padding bytes.
class Bitmap {
public:
    Bitmap() = default;
    // customBitsPerPixel sizes the rows of a Custom bitmap and is ignored otherwise.
    Bitmap(int width, int height, PixelFormat format, int customBitsPerPixel = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    PixelFormat format() const { return format_; }
    size_t stride() const { return stride_; }

    uint8_t* row(int y) { return bytes_.data() + size_t(y) * stride_; }
    const uint8_t* row(int y) const { return bytes_.data() + size_t(y) * stride_; }

    // Palette of an Indexed8 bitmap (0x00RRGGBB entries); kept as it is when pixels move.
    std::vector<uint32_t>& palette() { return palette_; }
    const std::vector<uint32_t>& palette() const { return palette_; }

    // Becomes a Bits32 copy of the picture, reusing the memory it already holds.
    void assign(const effects::FrameBitmap& picture);

    // Takes new pixel rows of the given size (the format is kept); used by the quarter turn
    // once the turned rows are complete, so a failure before leaves the bitmap as it was.
    void adoptRows(int width, int height, size_t stride, PixelBytes&& bytes);

private:
    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::Bits32;
    int bitsPerPixel_ = 32;
    size_t stride_ = 0;
    PixelBytes bytes_;
    std::vector<uint32_t> palette_;

    friend size_t RowStride(const Bitmap&, int width);
};

// The error for a pixel format whose pixels cannot be taken apart.
class InvalidPixelFormat : public std::runtime_error {
public:
    InvalidPixelFormat()
        : std::runtime_error("位图像素格式未知")
    {
    }
};

// Bytes one pixel occupies: 1, 2, 2, 3 or 4 for the formats above. A Custom format throws
// InvalidPixelFormat, whose text is "位图像素格式未知" (bitmap pixel format unknown).
int BytesPerPixel(const Bitmap& bitmap);

// The bytes a row of the given width takes in this bitmap's format, padded to 4 bytes.
size_t RowStride(const Bitmap& bitmap, int width);

// A FrameBitmap copy of a Bits32 bitmap; the unused byte is cleared. Other formats fail.
effects::FrameBitmap ToFrameBitmap(const Bitmap& bitmap);

} // namespace imaging
