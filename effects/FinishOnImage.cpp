/*
 * Ends an effect on the whole Image at Progress 100 when the frame is larger than the disc size.
 */
#include "FinishOnImage.h"

#include "Grid.h"

namespace effects {

namespace {
constexpr int32_t kLargestDiscWidth = 720, kLargestDiscHeight = 576;
} // namespace

bool FinishOnImage(FrameBitmap& display, const FrameBitmap& image, const Rect& r, int progress)
{
    // Exceeding either limit is enough: a 720 x 600 frame counts as larger.
    if (progress < 100 || (r.width() <= kLargestDiscWidth && r.height() <= kLargestDiscHeight))
        return false;
    DrawCut(display, image, 100);
    return true;
}

} // namespace effects
