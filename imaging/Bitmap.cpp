/*
 * Sizes, fills and converts bitmaps. The pixel format sets the bits per pixel, and those set a
 * stride padded to four bytes. assign and ToFrameBitmap copy pixels between a Bits32 Bitmap and an
 * effects::FrameBitmap.
 */
#include "Bitmap.h"

#include <cstring>
#include <stdexcept>

namespace imaging {
namespace {

int bitsOf(PixelFormat format, int customBits)
{
    switch (format) {
    case PixelFormat::Indexed8:
        return 8;
    case PixelFormat::Bits15:
    case PixelFormat::Bits16:
        return 16;
    case PixelFormat::Bits24:
        return 24;
    case PixelFormat::Bits32:
        return 32;
    case PixelFormat::Custom:
        break;
    }
    // Only Custom reaches this point; its bits come from the caller.
    if (customBits <= 0)
        throw std::invalid_argument("Bitmap: a custom pixel format needs its bits per pixel");
    return customBits;
}

size_t paddedRow(int width, int bits)
{
    // Width 3 at 24 bits is 72 bits, rounded up to 96 bits, giving 12 bytes.
    return (size_t(width) * size_t(bits) + 31) / 32 * 4;
}

} // namespace

Bitmap::Bitmap(int width, int height, PixelFormat format, int customBitsPerPixel)
    : format_(format)
    , bitsPerPixel_(bitsOf(format, customBitsPerPixel))
{
    // Checked before sizing: a negative width turned into size_t would ask for an enormous row.
    if (width < 0 || height < 0)
        throw std::invalid_argument("Bitmap: negative size");
    width_ = width;
    height_ = height;
    stride_ = paddedRow(width, bitsPerPixel_);
    // Every byte, padding included, starts at zero.
    bytes_.assign(stride_ * size_t(height), 0);
}

void Bitmap::assign(const effects::FrameBitmap& picture)
{
    format_ = PixelFormat::Bits32;
    bitsPerPixel_ = 32;
    palette_.clear();
    // Rows take exactly width * 4 bytes, since 4-byte pixels need no padding.
    const size_t rowBytes = size_t(picture.width()) * 4;
    bytes_.resize(rowBytes * size_t(picture.height()));
    width_ = picture.width();
    height_ = picture.height();
    stride_ = rowBytes;
    // Skipped for an empty picture, where data() may be null.
    if (!bytes_.empty())
        std::memcpy(bytes_.data(), picture.data(), bytes_.size());
}

void Bitmap::adoptRows(int width, int height, size_t stride, PixelBytes&& bytes)
{
    // The format, bits per pixel and palette are kept, so the bytes must already be in the current
    // format.
    bytes_ = std::move(bytes);
    width_ = width;
    height_ = height;
    stride_ = stride;
}

int BytesPerPixel(const Bitmap& bitmap)
{
    switch (bitmap.format()) {
    case PixelFormat::Indexed8:
        return 1;
    case PixelFormat::Bits15:
    case PixelFormat::Bits16:
        return 2;
    case PixelFormat::Bits24:
        return 3;
    case PixelFormat::Bits32:
        return 4;
    case PixelFormat::Custom:
        break;
    }
    throw InvalidPixelFormat();
}

size_t RowStride(const Bitmap& bitmap, int width)
{
    return paddedRow(width, bitmap.bitsPerPixel_);
}

effects::FrameBitmap ToFrameBitmap(const Bitmap& bitmap)
{
    if (bitmap.format() != PixelFormat::Bits32)
        throw std::invalid_argument("ToFrameBitmap: the bitmap is not 32 bits per pixel");
    effects::FrameBitmap picture(bitmap.width(), bitmap.height());
    // Copies through row(y), so whatever stride the bitmap holds is honoured.
    for (int y = 0; y < bitmap.height(); ++y) {
        uint32_t* out = picture.row(y);
        std::memcpy(out, bitmap.row(y), size_t(bitmap.width()) * 4);
        for (int x = 0; x < bitmap.width(); ++x)
            out[x] &= 0x00ffffffu;
    }
    return picture;
}

} // namespace imaging
