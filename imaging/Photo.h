#pragma once

#include "effects/FrameBitmap.h"

namespace imaging {

// The kind of picture a photo holder holds: the file type it was decoded from, or Bitmap
// once it has taken a bitmap as its new content (after it was turned).
enum class PhotoType { None, Jpeg, Gif, Bitmap, Png, Tiff, Heif, Webp };

// The photo picture holder: one decoded picture and the type it came from.
//
// width() and height() are the picture's size in pixels as the file gives it (turned with
// the picture). The decoded pixels are usually that size; a large JPEG loaded for a known
// frame size may have been shrunk while decoded (see LoadPhoto), which only
// the fitting step sees. Colour, grey, palette, 16-bit, CMYK and alpha pictures all hold
// plain colour: bytes blue, green, red, and 0.
class Photo {
public:
    Photo() = default;
    // A picture of the given full size whose pixels may be a reduced decode of it.
    Photo(PhotoType type, effects::FrameBitmap pixels, int width, int height);
    // A picture at its own size.
    Photo(PhotoType type, effects::FrameBitmap pixels);

    PhotoType type() const { return type_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    const effects::FrameBitmap& pixels() const { return pixels_; }
    // True when the pixels are a reduced decode, smaller than width() x height().
    bool reduced() const { return pixels_.width() != width_ || pixels_.height() != height_; }

    // True when the file ended before the picture did: what it lacked is mid grey.
    bool incomplete() const { return incomplete_; }
    void setIncomplete(bool incomplete) { incomplete_ = incomplete; }

private:
    PhotoType type_ = PhotoType::None;
    effects::FrameBitmap pixels_;
    int width_ = 0;
    int height_ = 0;
    bool incomplete_ = false;
};

} // namespace imaging
