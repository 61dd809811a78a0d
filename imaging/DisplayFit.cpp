#include "DisplayFit.h"

#include "CentreRect.h"

#include <cstdint>

namespace imaging {
namespace {

// n * m / d rounded to the nearest, halves up; all three positive or n zero.
int roundedRatio(int n, int m, int d)
{
    return int((2 * int64_t(n) * m + d) / (2 * int64_t(d)));
}

// s fitted with FitSize and centred with CentreRect in a box of size b.
effects::Rect centred(FittedSize s, FittedSize b)
{
    return CentreRect({0, 0, s.width, s.height}, {0, 0, b.width, b.height});
}

} // namespace

FittedSize DisplayBoxOf(int W, int H)
{
    (void)W; // every frame is shown 4:3 whatever its width
    return {roundedRatio(H, 4, 3), H};
}

int FrameColumnsOf(int n, int W, int displayWidth)
{
    return roundedRatio(n, W, displayWidth);
}

int DisplayColumnsOf(int n, int W, int displayWidth)
{
    return roundedRatio(n, displayWidth, W);
}

PhotoPlacement PlaceByDisplay(int w, int h, int W, int H)
{
    PhotoPlacement p;
    p.DisplayBox = DisplayBoxOf(W, H);
    p.FrameBox = {W, H};
    const FittedSize shown = FitSize(w, h, p.DisplayBox.width, p.DisplayBox.height);
    p.DisplayTarget = centred(shown, p.DisplayBox);
    const FittedSize inFrame{FrameColumnsOf(shown.width, W, p.DisplayBox.width), shown.height};
    p.FrameTarget = centred(inFrame, p.FrameBox);
    return p;
}

PhotoPlacement PlaceByPixels(int w, int h, int W, int H)
{
    PhotoPlacement p;
    p.DisplayBox = DisplayBoxOf(W, H);
    p.FrameBox = {W, H};
    p.FrameTarget = centred(FitSize(w, h, W, H), p.FrameBox);
    const int dw = p.DisplayBox.width;
    const effects::Rect& f = p.FrameTarget;
    p.DisplayTarget
        = {DisplayColumnsOf(f.Left, W, dw), f.Top, DisplayColumnsOf(f.Right, W, dw), f.Bottom};
    return p;
}

FittedSize DecodeBoxForDisplay(int W, int H)
{
    const FittedSize box = DisplayBoxOf(W, H);
    if (W <= box.width)
        return box;
    return {W, int((int64_t(H) * W + box.width - 1) / box.width)};
}

} // namespace imaging
