#include "BuildUp.h"

#include "../StretchCopy.h"

#include <algorithm>

namespace effects::buildup {
namespace {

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

} // namespace effects::buildup
