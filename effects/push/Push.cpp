#include "Push.h"

#include "../StretchCopy.h"

namespace effects::push {
namespace {

// Every push moves what the Display holds (copy 1, the Display onto itself; the copy reads
// its source as it was before) and brings in the Image from the other side (copy 2).
void moveAndBringIn(FrameBitmap& display, const FrameBitmap& image, const Rect& d1, const Rect& q1,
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
    moveAndBringIn(display, image, {X, 0, W, H}, {0, 0, W - X, H}, {0, 0, X, H}, {W - X, 0, W, H});
}

// 129 "Push left"
void PushLeft(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    const int32_t W = e.W, H = e.H, X = e.X;
    moveAndBringIn(display, image, {0, 0, W - X, H}, {X, 0, W, H}, {W - X, 0, W, H}, {0, 0, X, H});
}

// 130 "Push and squeeze right"
void PushAndSqueezeRight(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    const int32_t W = e.W, H = e.H, X = e.X;
    moveAndBringIn(display, image, {X, 0, W, H}, {0, 0, W, H}, {0, 0, X, H}, {W - X, 0, W, H});
}

// 131 "Push and squeeze left"
void PushAndSqueezeLeft(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    const int32_t W = e.W, H = e.H, X = e.X;
    moveAndBringIn(display, image, {0, 0, W - X, H}, {0, 0, W, H}, {W - X, 0, W, H}, {0, 0, X, H});
}

// 132 "Push down"
void PushDown(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    const int32_t W = e.W, H = e.H, Y = e.Y;
    moveAndBringIn(display, image, {0, Y, W, H}, {0, 0, W, H - Y}, {0, 0, W, Y}, {0, H - Y, W, H});
}

// 133 "Push up"
void PushUp(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    const int32_t W = e.W, H = e.H, Y = e.Y;
    moveAndBringIn(display, image, {0, 0, W, H - Y}, {0, Y, W, H}, {0, H - Y, W, H}, {0, 0, W, Y});
}

// 134 "Push and sqeeze down"
void PushAndSqueezeDown(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    const int32_t W = e.W, H = e.H, Y = e.Y;
    moveAndBringIn(display, image, {0, Y, W, H}, {0, 0, W, H}, {0, 0, W, Y}, {0, H - Y, W, H});
}

// 135 "Push and sqeeze up"
void PushAndSqueezeUp(EFFECT_PARAMS)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    const int32_t W = e.W, H = e.H, Y = e.Y;
    moveAndBringIn(display, image, {0, 0, W, H - Y}, {0, 0, W, H}, {0, H - Y, W, H}, {0, 0, W, Y});
}

} // namespace effects::push
