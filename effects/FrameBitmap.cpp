/*
 * Constructs the packed 32-bit pixel buffer that FrameBitmap's accessors index row by row, and
 * refills it.
 */
#include "FrameBitmap.h"

#include <algorithm>
#include <stdexcept>

namespace effects {

FrameBitmap::FrameBitmap(int width, int height, uint32_t fill)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument("FrameBitmap: negative size");
    width_ = width;
    height_ = height;
    // The product is taken in size_t, so width times height does not overflow int.
    pixels_.assign(static_cast<size_t>(width) * height, fill);
}

void FrameBitmap::fill(uint32_t value)
{
    std::fill(pixels_.begin(), pixels_.end(), value);
}

} // namespace effects
