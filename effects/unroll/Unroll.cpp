#include "Unroll.h"

#include "MirroredCopy.h"

#include "../StretchCopy.h"

#include <algorithm>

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

// The band of the picture just beyond the edge (size div S pixels), smeared over the rest.
// Without a band size (S = 0, only for bitmaps a few pixels across) the whole Image shows.
bool bandWidth(int32_t size, int32_t s, int32_t& band)
{
    if (s == 0)
        return false;
    band = size / s;
    return true;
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

// 16 "Build up from right"
void BuildUpFromRight(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    int32_t band = 0;
    if (!bandWidth(e.W, e.S, band))
        return copyInPlace(display, image, {0, 0, e.W, e.H});
    copyInPlace(display, image, {0, 0, e.X, e.H});
    StretchCopy(display, {e.X, 0, e.W, e.H}, image, {e.X, 0, std::min(e.X + band, e.W), e.H});
}

// 17 "Build up from left"
void BuildUpFromLeft(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    int32_t band = 0;
    if (!bandWidth(e.W, e.S, band))
        return copyInPlace(display, image, {0, 0, e.W, e.H});
    const int32_t edge = e.W - e.X;
    copyInPlace(display, image, {edge, 0, e.W, e.H});
    StretchCopy(display, {0, 0, edge, e.H}, image, {std::max(edge - band, 0), 0, edge, e.H});
}

// 33 "Expand from bottom": builds up downwards.
void BuildUpDownwards(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    int32_t band = 0;
    if (!bandWidth(e.H, e.S, band))
        return copyInPlace(display, image, {0, 0, e.W, e.H});
    copyInPlace(display, image, {0, 0, e.W, e.Y});
    StretchCopy(display, {0, e.Y, e.W, e.H}, image, {0, e.Y, e.W, std::min(e.Y + band, e.H)});
}

// 34 "Expand in from top": builds up upwards.
void BuildUpUpwards(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    int32_t band = 0;
    if (!bandWidth(e.H, e.S, band))
        return copyInPlace(display, image, {0, 0, e.W, e.H});
    const int32_t edge = e.H - e.Y;
    copyInPlace(display, image, {0, edge, e.W, e.H});
    StretchCopy(display, {0, 0, e.W, edge}, image, {0, std::max(edge - band, 0), e.W, edge});
}

// The push effects move what the Display holds (copy 1, the Display onto itself; the copy
// reads its source as it was before) and bring in the Image from the other side (copy 2).
namespace {

void push(FrameBitmap& display, const FrameBitmap& image, const Rect& d1, const Rect& q1,
          const Rect& d2, const Rect& q2)
{
    StretchCopy(display, d1, display, q1);
    StretchCopy(display, d2, image, q2);
}

} // namespace

// 128 "Push right"
void PushRight(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    const int32_t W = e.W, H = e.H, X = e.X;
    push(display, image, {X, 0, W, H}, {0, 0, W - X, H}, {0, 0, X, H}, {W - X, 0, W, H});
}

// 129 "Push left"
void PushLeft(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    const int32_t W = e.W, H = e.H, X = e.X;
    push(display, image, {0, 0, W - X, H}, {X, 0, W, H}, {W - X, 0, W, H}, {0, 0, X, H});
}

// 130 "Push and squeeze right"
void PushAndSqueezeRight(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    const int32_t W = e.W, H = e.H, X = e.X;
    push(display, image, {X, 0, W, H}, {0, 0, W, H}, {0, 0, X, H}, {W - X, 0, W, H});
}

// 131 "Push and squeeze left"
void PushAndSqueezeLeft(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    const int32_t W = e.W, H = e.H, X = e.X;
    push(display, image, {0, 0, W - X, H}, {0, 0, W, H}, {W - X, 0, W, H}, {0, 0, X, H});
}

// 132 "Push down"
void PushDown(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    const int32_t W = e.W, H = e.H, Y = e.Y;
    push(display, image, {0, Y, W, H}, {0, 0, W, H - Y}, {0, 0, W, Y}, {0, H - Y, W, H});
}

// 133 "Push up"
void PushUp(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    const int32_t W = e.W, H = e.H, Y = e.Y;
    push(display, image, {0, 0, W, H - Y}, {0, Y, W, H}, {0, H - Y, W, H}, {0, 0, W, Y});
}

// 134 "Push and sqeeze down"
void PushAndSqeezeDown(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    const int32_t W = e.W, H = e.H, Y = e.Y;
    push(display, image, {0, Y, W, H}, {0, 0, W, H}, {0, 0, W, Y}, {0, H - Y, W, H});
}

// 135 "Push and sqeeze up"
void PushAndSqeezeUp(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    const int32_t W = e.W, H = e.H, Y = e.Y;
    push(display, image, {0, 0, W, H - Y}, {0, 0, W, H}, {0, H - Y, W, H}, {0, 0, W, Y});
}

} // namespace effects::unroll
