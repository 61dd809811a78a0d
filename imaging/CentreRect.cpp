#include "CentreRect.h"

namespace imaging {
namespace {

// MulDiv, except that a zero divisor (a side of A that is zero) gives an empty side
// rather than the platform's -1, which would make a rectangle of negative size.
int32_t scaleSide(int32_t n, int32_t m, int32_t d)
{
    return d == 0 ? 0 : effects::MulDiv(n, m, d);
}

} // namespace

effects::Rect CentreRect(const effects::Rect& a, const effects::Rect& b)
{
    using Extended = long double;
    const int32_t aw = a.width(), ah = a.height(), bw = b.width(), bh = b.height();
    int32_t width = 0, height = 0;
    // Quotients with a zero divisor are infinite (or NaN for 0 / 0), as in the original
    // floating-point comparison.
    if (Extended(bh) / Extended(ah) > Extended(bw) / Extended(aw)) {
        width = bw;
        height = scaleSide(ah, bw, aw);
    } else {
        width = scaleSide(aw, bh, ah);
        height = bh;
    }
    const int32_t left = b.Left + (bw - width) / 2;
    const int32_t top = b.Top + (bh - height) / 2;
    return {left, top, left + width, top + height};
}

} // namespace imaging
