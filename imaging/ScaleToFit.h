#pragma once

#include "Photo.h"

namespace imaging {

struct FittedSize {
    int width = 0;
    int height = 0;
    bool operator==(const FittedSize&) const = default;
};

// The largest size that fits W x H with the proportions of a w x h picture. The quotients
// W / H and w / h are compared in 80-bit extended precision. When the frame is relatively
// wider, the width is trunc((w * H) / h) and the height H; otherwise (equal proportions
// included) the width is W and the height trunc(W / (w / h)), the ratio rounded first:
// the two forms can differ by one pixel (750 x 625 into 480 x 480 gives 480 x 399).
// All four sides must be positive.
FittedSize FitSize(int w, int h, int W, int H);

// Makes destination the held picture scaled to FitSize(photo size, W, H) by area
// averaging ("halftone": each pixel the average colour of the source area it covers);
// upscaled sides are interpolated linearly. The size comes from the photo's full size
// even when its pixels are a reduced decode. The holder is not changed. Fails with
// "ScaleToFit: no picture" for an empty holder.
void ScaleToFit(const Photo& holder, effects::FrameBitmap& destination, int W, int H);

} // namespace imaging
