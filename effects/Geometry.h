#pragma once

#include <cstdint>

namespace effects {

// Integer rectangle (Left, Top, Right, Bottom); right and bottom edges are excluded.
struct Rect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    int32_t width() const { return Right - Left; }
    int32_t height() const { return Bottom - Top; }
    bool operator==(const Rect&) const = default;
};

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Point&) const = default;
};

// a*b/c rounded to the nearest integer with halves away from zero, computed in 64 bits.
// A zero divisor gives -1, as the platform's MulDiv does.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// v rounded to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -0.5 -> 0), whatever the floating-point rounding mode: the program's "round".
int64_t RoundHalfEven(long double v);

// v div 2, truncating toward zero ("halving" in the effect tables).
constexpr int32_t h(int32_t v)
{
    return v / 2;
}

// The five numbers every effect starts from: the size of R, the extents reached at this
// progress (the shorter one derived from the longer so they keep the aspect ratio) and the
// band size S (about a ninth of the longer side for Step 10).
struct ProgressExtents {
    int32_t W = 0;
    int32_t H = 0;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t S = 0;
};

ProgressExtents ComputeProgressExtents(const Rect& r, int step, int progress);

} // namespace effects
