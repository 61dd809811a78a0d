/*
 * Integer helpers every effect uses: rounded scaling, half-even rounding and the extents reached
 * at a given progress.
 */
#include "Geometry.h"

#include <cmath>

namespace effects {

int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0)
        return -1;
    int64_t num = int64_t(a) * b;
    bool negative = (num < 0) != (c < 0);
    uint64_t un = num < 0 ? uint64_t(-num) : uint64_t(num);
    uint64_t uc = c < 0 ? uint64_t(-int64_t(c)) : uint64_t(c);
    // Adding half the divisor rounds the magnitude with halves upward, and the sign is restored
    // afterwards, so -5*1/2 gives -3.
    uint64_t q = (un + uc / 2) / uc;
    return negative ? -int32_t(q) : int32_t(q);
}

int64_t RoundHalfEven(long double v)
{
    long double below = std::floor(v);
    long double fraction = v - below;
    auto n = static_cast<int64_t>(below);
    // With -0.5, below is -1, fraction is 0.5 and n is odd, so the result is 0.
    if (fraction > 0.5L || (fraction == 0.5L && n % 2 != 0))
        ++n;
    return n;
}

ProgressExtents ComputeProgressExtents(const Rect& r, int step, int progress)
{
    ProgressExtents e;
    e.W = r.Right - r.Left;
    e.H = r.Bottom - r.Top;
    // For W 1280, H 720, Progress 50 and Step 10 this gives X 640, Y 360 and S 142.
    if (e.W >= e.H) {
        e.X = MulDiv(e.W, progress, 100);
        e.Y = e.W != 0 ? MulDiv(e.X, e.H, e.W) : 0;
        e.S = MulDiv(e.W, step, 90);
    } else {
        e.Y = MulDiv(e.H, progress, 100);
        e.X = MulDiv(e.Y, e.W, e.H);
        e.S = MulDiv(e.H, step, 90);
    }
    return e;
}

} // namespace effects
