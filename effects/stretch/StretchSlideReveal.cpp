#include "StretchSlideReveal.h"

#include "../FinishOnImage.h"
#include "../StretchCopy.h"

// Each effect is its list of rectangle copies from the Image into the Display, in order;
// later copies draw over earlier ones. A destination may reach outside the bitmap: only the
// part inside is drawn, but the whole rectangle sets the scale.

namespace effects::stretch {
namespace {

struct Copy {
    Rect d; // destination in the Display
    Rect q; // source in the Image
};

template <size_t N>
void draw(FrameBitmap& display, const FrameBitmap& image, const Copy (&copies)[N])
{
    for (const Copy& c : copies)
        StretchCopy(display, c.d, image, c.q);
}

// W, H: the size of R; X, Y: the extents reached at this progress; R: the whole bitmap.
struct Extents {
    int32_t W, H, X, Y;
    Rect R;
};

Extents extents(const Rect& r, int step, int progress)
{
    const ProgressExtents e = ComputeProgressExtents(r, step, progress);
    return {e.W, e.H, e.X, e.Y, Rect{0, 0, e.W, e.H}};
}

} // namespace

// 1 "Expand from right"
void ExpandFromRight(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{W - X, 0, W, H}, R},
    };
    draw(display, image, copies);
}

// 2 "Expand from left"
void ExpandFromLeft(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, 0, X, H}, R},
    };
    draw(display, image, copies);
}

// 3 "Slide in from right"
void SlideInFromRight(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{W - X, 0, 2 * W - X, H}, R},
    };
    draw(display, image, copies);
}

// 4 "Slide in from left"
void SlideInFromLeft(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{X - W, 0, X, H}, R},
    };
    draw(display, image, copies);
}

// 5 "Reveal from left"
void RevealFromLeft(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, 0, X, H}, {0, 0, X, H}},
    };
    draw(display, image, copies);
}

// 6 "Reveal from right"
void RevealFromRight(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{W - X, 0, W, H}, {W - X, 0, W, H}},
    };
    draw(display, image, copies);
}

// 7 "Expand in from right"
void ExpandInFromRight(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, 0, 2 * W - X, H}, {0, 0, X, H}},
    };
    draw(display, image, copies);
}

// 8 "Expand in from left"
void ExpandInFromLeft(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{X - W, 0, W, H}, {W - X, 0, W, H}},
    };
    draw(display, image, copies);
}

// 9 "Expand in to middle"
void ExpandInToMiddle(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{X - W, 0, 2 * W - X, H}, {h(W - X), 0, h(W + X), H}},
    };
    draw(display, image, copies);
}

// 10 "Expand out from middle"
void ExpandOutFromMiddle(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{h(W - X), 0, h(W + X), H}, R},
    };
    draw(display, image, copies);
}

// 11 "Reveal out from middle"
void RevealOutFromMiddle(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{h(W - X), 0, h(W + X), H}, {h(W - X), 0, h(W + X), H}},
    };
    draw(display, image, copies);
}

// 12 "Reveal in from sides"
void RevealInFromSides(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, 0, h(X) + 1, H}, {0, 0, h(X) + 1, H}},
        {{W - h(X) - 1, 0, W, H}, {W - h(X) - 1, 0, W, H}},
    };
    draw(display, image, copies);
}

// 13 "Expand in from sides"
void ExpandInFromSides(EFFECT_PARAMS)
{
    if (FinishOnImage(display, image, r, progress))
        return;
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, 0, h(X) + 1, H}, {0, 0, h(W) + 1, H}},
        {{W - h(X) - 1, 0, W, H}, {h(W), 0, W, H}},
    };
    draw(display, image, copies);
}

// 18 "Expand from bottom"
void ExpandFromBottom(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, H - Y, W, H}, R},
    };
    draw(display, image, copies);
}

// 19 "Expand from top"
void ExpandFromTop(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, 0, W, Y}, R},
    };
    draw(display, image, copies);
}

// 20 "Slide in from bottom"
void SlideInFromBottom(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, H - Y, W, 2 * H - Y}, R},
    };
    draw(display, image, copies);
}

// 21 "Slide in from top"
void SlideInFromTop(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, Y - H, W, Y}, R},
    };
    draw(display, image, copies);
}

// 22 "Reveal from top"
void RevealFromTop(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, 0, W, Y}, {0, 0, W, Y}},
    };
    draw(display, image, copies);
}

// 23 "Reveal from bottom"
void RevealFromBottom(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, H - Y, W, H}, {0, H - Y, W, H}},
    };
    draw(display, image, copies);
}

// 24 "Expand in from bottom"
void ExpandInFromBottom(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, 0, W, 2 * H - Y}, {0, 0, W, Y}},
    };
    draw(display, image, copies);
}

// 25 "Expand in from top"
void ExpandInFromTop(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, Y - H, W, H}, {0, H - Y, W, H}},
    };
    draw(display, image, copies);
}

// 26 "Expand in to middle (horiz)"
void ExpandInToMiddleHoriz(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, Y - H, W, 2 * H - Y}, {0, h(H - Y), W, h(H + Y)}},
    };
    draw(display, image, copies);
}

// 27 "Expand out from middle (horiz)"
void ExpandOutFromMiddleHoriz(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, h(H - Y), W, h(H + Y)}, R},
    };
    draw(display, image, copies);
}

// 28 "Reveal from middle (horiz)"
void RevealFromMiddleHoriz(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, h(H - Y), W, h(H + Y)}, {0, h(H - Y), W, h(H + Y)}},
    };
    draw(display, image, copies);
}

// 29 "Slide in from top / bottom"
void SlideInFromTopBottom(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, 0, W, h(Y) + 1}, {0, 0, W, h(Y) + 1}},
        {{0, H - h(Y) - 1, W, H}, {0, H - h(Y) - 1, W, H}},
    };
    draw(display, image, copies);
}

// 30 "Expand in from top / bottom"
void ExpandInFromTopBottom(EFFECT_PARAMS)
{
    if (FinishOnImage(display, image, r, progress))
        return;
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, 0, W, h(Y) + 1}, {0, 0, W, h(H) + 1}},
        {{0, H - h(Y) - 1, W, H}, {0, h(H), W, H}},
    };
    draw(display, image, copies);
}

// 35 "Expand from bottom right"
void ExpandFromBottomRight(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{W - X, H - Y, W, H}, R},
    };
    draw(display, image, copies);
}

// 36 "Expand from top right"
void ExpandFromTopRight(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{W - X, 0, W, Y}, R},
    };
    draw(display, image, copies);
}

// 37 "Expand from top left"
void ExpandFromTopLeft(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, 0, X, Y}, R},
    };
    draw(display, image, copies);
}

// 38 "Expand from bottom left"
void ExpandFromBottomLeft(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, H - Y, X, H}, R},
    };
    draw(display, image, copies);
}

// 39 "Slide in from bottom right"
void SlideInFromBottomRight(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{W - X, H - Y, 2 * W - X, 2 * H - Y}, R},
    };
    draw(display, image, copies);
}

// 40 "Slide in from top right"
void SlideInFromTopRight(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{W - X, Y - H, 2 * W - X, Y}, R},
    };
    draw(display, image, copies);
}

// 41 "Slide in from top left"
void SlideInFromTopLeft(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{X - W, Y - H, X, Y}, R},
    };
    draw(display, image, copies);
}

// 42 "Slide in from bottom left"
void SlideInFromBottomLeft(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{X - W, H - Y, X, 2 * H - Y}, R},
    };
    draw(display, image, copies);
}

// 43 "Reveal from top left"
void RevealFromTopLeft(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, 0, X, Y}, {0, 0, X, Y}},
    };
    draw(display, image, copies);
}

// 44 "Reveal from bottom left"
void RevealFromBottomLeft(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, H - Y, X, H}, {0, H - Y, X, H}},
    };
    draw(display, image, copies);
}

// 45 "Reveal from bottom right"
void RevealFromBottomRight(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{W - X, H - Y, W, H}, {W - X, H - Y, W, H}},
    };
    draw(display, image, copies);
}

// 46 "Reveal from top right"
void RevealFromTopRight(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{W - X, 0, W, Y}, {W - X, 0, W, Y}},
    };
    draw(display, image, copies);
}

// 47 "Appear and Contract to top left"
void AppearAndContractToTopLeft(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, 0, 2 * W - X, 2 * H - Y}, {0, 0, X, Y}},
    };
    draw(display, image, copies);
}

// 48 "Appear and Contract to bottom left"
void AppearAndContractToBottomLeft(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, Y - H, 2 * W - X, H}, {0, H - Y, X, H}},
    };
    draw(display, image, copies);
}

// 49 "Appear and Contract to bottom right"
void AppearAndContractToBottomRight(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{X - W, Y - H, W, H}, {W - X, H - Y, W, H}},
    };
    draw(display, image, copies);
}

// 50 "Appear and Contract to top right"
void AppearAndContractToTopRight(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{X - W, 0, W, 2 * H - Y}, {W - X, 0, W, Y}},
    };
    draw(display, image, copies);
}

// 51 "Appear and Contract to middle"
void AppearAndContractToMiddle(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{X - W, Y - H, 2 * W - X, 2 * H - Y}, {h(W - X), h(H - Y), h(W + X), h(H + Y)}},
    };
    draw(display, image, copies);
}

// 52 "Expand out from centre"
void ExpandOutFromCentre(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{h(W - X), h(H - Y), h(W + X), h(H + Y)}, R},
    };
    draw(display, image, copies);
}

// 53 "Reveal out from centre"
void RevealOutFromCentre(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{h(W - X), h(H - Y), h(W + X), h(H + Y)}, {h(W - X), h(H - Y), h(W + X), h(H + Y)}},
    };
    draw(display, image, copies);
}

// 54 "Reveal in to centre"
void RevealInToCentre(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, 0, W, h(Y)}, {0, 0, W, h(Y)}},
        {{0, H - h(Y), W, H}, {0, H - h(Y), W, H}},
        {{0, 0, h(X), H}, {0, 0, h(X), H}},
        {{W - h(X), 0, W, H}, {W - h(X), 0, W, H}},
    };
    draw(display, image, copies);
}

// 55 "Quarters Reveal in to middle"
void QuartersRevealInToMiddle(EFFECT_PARAMS)
{
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, 0, h(X) + 1, h(Y) + 1}, {0, 0, h(X) + 1, h(Y) + 1}},
        {{0, H - h(Y) - 1, h(X) + 1, H}, {0, H - h(Y) - 1, h(X) + 1, H}},
        {{W - h(X) - 1, H - h(Y) - 1, W, H}, {W - h(X) - 1, H - h(Y) - 1, W, H}},
        {{W - h(X) - 1, 0, W, h(Y) + 1}, {W - h(X) - 1, 0, W, h(Y) + 1}},
    };
    draw(display, image, copies);
}

// 56 "Quarters Expand to middle"
void QuartersExpandToMiddle(EFFECT_PARAMS)
{
    if (FinishOnImage(display, image, r, progress))
        return;
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{0, 0, h(X) + 1, h(Y) + 1}, {0, 0, h(W) + 1, h(H) + 1}},
        {{0, H - h(Y), h(X) + 1, H}, {0, h(H) + 1, h(W) + 1, H}},
        {{W - h(X), H - h(Y), W, H}, {h(W) + 1, h(H) + 1, W, H}},
        {{W - h(X), 0, W, h(Y) + 1}, {h(W) + 1, 0, W, h(H) + 1}},
    };
    draw(display, image, copies);
}

// 57 "Quarters Slide in to middle"
void QuartersSlideInToMiddle(EFFECT_PARAMS)
{
    if (FinishOnImage(display, image, r, progress))
        return;
    [[maybe_unused]] const auto [W, H, X, Y, R] = extents(r, step, progress);
    const Copy copies[] = {
        {{h(X - W), 0, h(X) + 1, h(H) + 1}, {0, 0, h(W) + 1, h(H) + 1}},
        {{h(W) - 1, h(Y - H), W, h(Y) + 1}, {h(W) - 1, 0, W, h(H) + 1}},
        {{W - h(X), h(H) - 1, h(W - X) + W, H}, {h(W) + 1, h(H) - 1, W, H}},
        {{0, H - h(Y), h(W) + 1, h(H - Y) + H}, {0, h(H) + 1, h(W) + 1, H}},
    };
    draw(display, image, copies);
}

} // namespace effects::stretch
