#include "ScaleToFit.h"

#include "HalftoneStretch.h"

#include <stdexcept>

namespace imaging {

FittedSize FitSize(int w, int h, int W, int H)
{
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0)
        throw std::invalid_argument("FitSize: sides must be positive");
    using Extended = long double; // the x87 80-bit format on x86-64
    if (Extended(W) / Extended(H) > Extended(w) / Extended(h)) {
        // The product is taken in 64 bits: a 32-bit one would wrap for very wide photos.
        const Extended q = Extended(int64_t(w) * H) / Extended(h);
        return {int(q), H};
    }
    const Extended r = Extended(w) / Extended(h);
    return {W, int(Extended(W) / r)};
}

void ScaleToFit(const Photo& holder, effects::FrameBitmap& destination, int W, int H)
{
    if (holder.empty() || holder.pixels().empty())
        throw std::invalid_argument("ScaleToFit: no picture");
    const FittedSize size = FitSize(holder.width(), holder.height(), W, H);
    effects::FrameBitmap scaled(size.width, size.height);
    HalftoneStretch(holder.pixels(), scaled);
    destination = std::move(scaled);
}

} // namespace imaging
