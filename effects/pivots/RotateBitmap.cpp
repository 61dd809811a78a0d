#include "RotateBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace effects::pivots {
namespace {

// All 32-bit arithmetic of the rotation wraps modulo 2^32, done on uint32_t so that an
// overflow (only possible for bitmaps tens of thousands of pixels across) is defined and
// gives the same bits as two's-complement 32-bit products and sums. Converting back to
// int32_t is modular and >> on a negative int32_t is an arithmetic shift (C++20).
inline uint32_t wrap(int64_t v)
{
    return uint32_t(v);
}
inline int32_t shiftDown(uint32_t v)
{
    return int32_t(v) >> 16;
}

// Largest integer n with n <= num / den, and smallest with n >= num / den; den != 0.
int64_t floorDiv(int64_t num, int64_t den)
{
    int64_t q = num / den;
    return (num % den != 0 && ((num < 0) != (den < 0))) ? q - 1 : q;
}
int64_t ceilDiv(int64_t num, int64_t den)
{
    int64_t q = num / den;
    return (num % den != 0 && ((num < 0) == (den < 0))) ? q + 1 : q;
}

struct Range {
    int64_t lo, hi; // inclusive; empty when lo > hi
};

// The integers n with lo <= a * n <= hi.
Range solve(int64_t a, int64_t lo, int64_t hi)
{
    constexpr int64_t kAll = int64_t(1) << 40;
    if (a == 0)
        return lo <= 0 && 0 <= hi ? Range{-kAll, kAll} : Range{1, 0};
    if (a > 0)
        return {ceilDiv(lo, a), floorDiv(hi, a)};
    return {ceilDiv(hi, a), floorDiv(lo, a)};
}

struct Frame {
    int32_t w, h; // the Image's size: the source bounds
    int32_t cols, rows; // the pixels drawn (the Image's size, within the Display)
    int32_t cx, cy;
    FixedTurn t;
};

// True when dx * Cs - dy * Sn and dx * Sn + dy * Cs stay within int32_t for every pixel:
// then the 32-bit results are the exact ones, the source moves monotonically along a row
// and the columns with a source inside the Image form one run that can be solved for.
bool fitsWithoutWrap(const Frame& f)
{
    auto farthest
        = [](int64_t c, int64_t n) { return std::max(std::llabs(c), std::llabs(n - 1 - c)); };
    const int64_t dx = farthest(f.cx, f.cols), dy = farthest(f.cy, f.rows);
    const int64_t s = std::llabs(f.t.Sn), c = std::llabs(f.t.Cs);
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    return dx * c + dy * s <= kMax && dx * s + dy * c <= kMax;
}

#if defined(__SSE2__)
// Whether sx - cx and sy - cy for every pixel of the Image, and the Image's width, fit in 16
// signed bits and a pixel's index in 31, as rotateRunSse2 needs.
bool fitsPacked(const Frame& f)
{
    const auto fits16 = [](int64_t v) { return v >= -32768 && v <= 32767; };
    return fits16(f.w) && fits16(-int64_t(f.cx)) && fits16(int64_t(f.w) - 1 - f.cx)
        && fits16(-int64_t(f.cy)) && fits16(int64_t(f.h) - 1 - f.cy)
        && int64_t(f.w) * f.h < (int64_t(1) << 31);
}

// Columns first .. last of one row, four at a time: in each 32-bit lane the high halves of
// the sums A and B, which are (sx - cx) and (sy - cy) as 16-bit numbers, are put side by
// side and one multiply-add gives (sy - cy) * w + (sx - cx); the loads stay one per pixel.
// Returns the first column not drawn.
int64_t rotateRunSse2(uint32_t* __restrict out, const uint32_t* __restrict src, const Frame& f,
                      int64_t first, int64_t last, int64_t baseA, int64_t baseB)
{
    const int64_t cs = f.t.Cs, sn = f.t.Sn;
    const __m128i stepA = _mm_set1_epi32(int32_t(wrap(4 * cs)));
    const __m128i stepB = _mm_set1_epi32(int32_t(wrap(4 * sn)));
    const __m128i highHalf = _mm_set1_epi32(int32_t(0xFFFF0000u));
    const __m128i weights = _mm_set1_epi32(int32_t((uint32_t(uint16_t(f.w)) << 16) | 1u));
    const __m128i origin = _mm_set1_epi32(int32_t(int64_t(f.cy) * f.w + f.cx));
    __m128i a = _mm_set1_epi32(int32_t(wrap((first - f.cx) * cs + baseA)));
    __m128i b = _mm_set1_epi32(int32_t(wrap((first - f.cx) * sn + baseB)));
    // a + k * cs per lane k, with the same wrapping as the one-column steps.
    a = _mm_add_epi32(
        a, _mm_setr_epi32(0, int32_t(wrap(cs)), int32_t(wrap(2 * cs)), int32_t(wrap(3 * cs))));
    b = _mm_add_epi32(
        b, _mm_setr_epi32(0, int32_t(wrap(sn)), int32_t(wrap(2 * sn)), int32_t(wrap(3 * sn))));
    alignas(16) int32_t index[4];
    int64_t col = first;
    for (; col + 3 <= last; col += 4) {
        const __m128i pair = _mm_or_si128(_mm_srli_epi32(a, 16), _mm_and_si128(b, highHalf));
        const __m128i at = _mm_add_epi32(_mm_madd_epi16(pair, weights), origin);
        _mm_store_si128(reinterpret_cast<__m128i*>(index), at);
        out[col] = src[index[0]];
        out[col + 1] = src[index[1]];
        out[col + 2] = src[index[2]];
        out[col + 3] = src[index[3]];
        a = _mm_add_epi32(a, stepA);
        b = _mm_add_epi32(b, stepB);
    }
    return col;
}
#endif

// Each row: solve for the run of columns whose source lies inside the Image, then walk it
// with the sums stepped by one column at a time, no test per pixel.
void rotateSolved(FrameBitmap& display, const FrameBitmap& image, const Frame& f)
{
#if defined(__SSE2__)
    const bool packed = fitsPacked(f);
#endif
    constexpr int64_t kOne = 65536;
    const int64_t cs = f.t.Cs, sn = f.t.Sn;
    const uint32_t* src = image.data();
    for (int32_t row = f.rows - 1; row >= 0; --row) {
        const int64_t dy = int64_t(row) - f.cy;
        const int64_t baseA = -dy * sn, baseB = dy * cs; // the sums at dx = 0
        // 0 <= sx < w  <=>  -cx * 65536 <= A <= (w - cx) * 65536 - 1, A = dx * Cs + baseA.
        const int64_t cx = f.cx, cy = f.cy;
        const Range ox = solve(cs, -cx * kOne - baseA, (f.w - cx) * kOne - 1 - baseA);
        const Range oy = solve(sn, -cy * kOne - baseB, (f.h - cy) * kOne - 1 - baseB);
        const int64_t first = std::max<int64_t>({0, ox.lo + f.cx, oy.lo + f.cx});
        const int64_t last = std::min<int64_t>({f.cols - 1, ox.hi + f.cx, oy.hi + f.cx});
        if (first > last)
            continue;
        uint32_t* __restrict out = display.row(row);
        int64_t col = first;
#if defined(__SSE2__)
        if (packed)
            col = rotateRunSse2(out, src, f, first, last, baseA, baseB);
#endif
        uint32_t a = wrap((col - f.cx) * cs + baseA);
        uint32_t b = wrap((col - f.cx) * sn + baseB);
        const uint32_t stepA = wrap(cs), stepB = wrap(sn);
        for (; col <= last; ++col) {
            const int32_t sx = f.cx + shiftDown(a);
            const int32_t sy = f.cy + shiftDown(b);
            out[col] = src[int64_t(sy) * f.w + sx];
            a += stepA;
            b += stepB;
        }
    }
}

// Any size: the formula in wrapping 32-bit arithmetic, with the bounds tested per pixel.
void rotateChecked(FrameBitmap& display, const FrameBitmap& image, const Frame& f)
{
    const uint32_t cs = wrap(f.t.Cs), sn = wrap(f.t.Sn);
    const uint32_t* src = image.data();
    for (int32_t row = f.rows - 1; row >= 0; --row) {
        const uint32_t dy = wrap(int64_t(row) - f.cy);
        const uint32_t dx = wrap(int64_t(f.cols - 1) - f.cx);
        uint32_t a = dx * cs - dy * sn;
        uint32_t b = dx * sn + dy * cs;
        uint32_t* __restrict out = display.row(row);
        for (int32_t col = f.cols - 1; col >= 0; --col) {
            const int32_t sx = int32_t(wrap(f.cx) + wrap(shiftDown(a)));
            const int32_t sy = int32_t(wrap(f.cy) + wrap(shiftDown(b)));
            if (uint32_t(sx) < uint32_t(f.w) && uint32_t(sy) < uint32_t(f.h))
                out[col] = src[int64_t(sy) * f.w + sx];
            a -= cs;
            b -= sn;
        }
    }
}

} // namespace

FixedTurn FixedTurnOf(long double angle)
{
    return {int32_t(std::sin(angle) * 65536.0L), int32_t(std::cos(angle) * 65536.0L)};
}

FixedTurn PivotTurn(int progress)
{
    return FixedTurnOf((100 - progress) * std::numbers::pi_v<long double> / 200);
}

void RotateBitmap(FrameBitmap& display, const FrameBitmap& image, int32_t cx, int32_t cy,
                  FixedTurn turn)
{
    const Frame f{image.width(),
                  image.height(),
                  std::min(image.width(), display.width()),
                  std::min(image.height(), display.height()),
                  cx,
                  cy,
                  turn};
    if (f.cols <= 0 || f.rows <= 0)
        return;
    if (fitsWithoutWrap(f))
        rotateSolved(display, image, f);
    else
        rotateChecked(display, image, f);
}

} // namespace effects::pivots
