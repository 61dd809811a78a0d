/*
 * Builds photo holders, either with a given full size beside possibly reduced pixels or at the
 * pixels' own size.
 */
#include "Photo.h"

#include <stdexcept>
#include <utility>

namespace imaging {

Photo::Photo(PhotoType type, effects::FrameBitmap pixels, int width, int height)
    : type_(type)
    , pixels_(std::move(pixels))
    , width_(width)
    , height_(height)
{
    // Pixels equal to or smaller than the full size are accepted; larger ones are rejected.
    if (width < pixels_.width() || height < pixels_.height())
        throw std::invalid_argument("Photo: the pixels are larger than the picture");
}

Photo::Photo(PhotoType type, effects::FrameBitmap pixels)
    : type_(type)
    , pixels_(std::move(pixels))
    , width_(pixels_.width())
    , height_(pixels_.height())
{
}

} // namespace imaging
