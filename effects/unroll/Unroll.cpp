#include "Unroll.h"

#include "MirroredCopy.h"

#include "../StretchCopy.h"

namespace effects::unroll {
namespace {

// Width of the roll for an edge at reach x of a side of length size: it grows over the first
// fifth of the way, shrinks over the last fifth and is a tenth of the side in between.
int32_t rollWidth(int32_t x, int32_t size)
{
    if (x < size / 5)
        return h(x);
    if (x + size / 5 > size)
        return h(size - x);
    return size / 10;
}

void copyInPlace(FrameBitmap& display, const FrameBitmap& image, const Rect& rect)
{
    StretchCopy(display, rect, image, rect);
}

} // namespace

// 14 "Unroll from left"
void UnrollFromLeft(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    const int32_t w = rollWidth(e.X, e.W);
    MirroredCopy(display, {e.X, 0, e.X + w, e.H}, image, {e.X + w, 0, e.X + 2 * w, e.H}, true,
                 false);
    copyInPlace(display, image, {0, 0, e.X, e.H});
}

// 15 "Unroll from right"
void UnrollFromRight(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    const int32_t d = e.W - e.X;
    const int32_t w = rollWidth(e.X, e.W);
    MirroredCopy(display, {d - w, 0, d, e.H}, image, {d - 2 * w, 0, d - w, e.H}, true, false);
    copyInPlace(display, image, {d, 0, e.W, e.H});
}

// 31 "Unroll from top"
void UnrollFromTop(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    const int32_t w = rollWidth(e.Y, e.H);
    MirroredCopy(display, {0, e.Y, e.W, e.Y + w}, image, {0, e.Y + w, e.W, e.Y + 2 * w}, false,
                 true);
    copyInPlace(display, image, {0, 0, e.W, e.Y});
}

// 32 "Unroll from bottom"
void UnrollFromBottom(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    const int32_t d = e.H - e.Y;
    const int32_t w = rollWidth(e.Y, e.H);
    MirroredCopy(display, {0, d - w, e.W, d}, image, {0, d - 2 * w, e.W, d - w}, false, true);
    copyInPlace(display, image, {0, d, e.W, e.H});
}

} // namespace effects::unroll
