#include "AreaTaps.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace imaging {

// The arithmetic is done in units of 1 / to of a source pixel, so overlaps are exact.
Taps AreaTaps(int from, int to)
{
    Taps taps;
    for (int i = 0; i < to; ++i) {
        const int64_t begin = int64_t(i) * from, end = int64_t(i + 1) * from;
        const int j0 = int(begin / to), j1 = int((end - 1) / to);
        taps.first.push_back(j0);
        taps.start.push_back(taps.weights.size());
        for (int j = j0; j <= j1; ++j) {
            const int64_t overlap
                = std::min(end, int64_t(j + 1) * to) - std::max(begin, int64_t(j) * to);
            taps.weights.push_back(float(overlap) / float(from));
        }
    }
    taps.start.push_back(taps.weights.size());
    return taps;
}

RowTaps EvenRowTaps(const Taps& taps, int from)
{
    RowTaps even;
    const size_t count = taps.first.size();
    for (size_t i = 0; i < count; ++i)
        even.run = std::max(even.run, taps.start[i + 1] - taps.start[i]);
    even.weights.reserve(count * even.run);
    for (size_t i = 0; i < count; ++i) {
        const int first = std::min(taps.first[i], from - int(even.run));
        even.first.push_back(first);
        even.weights.insert(even.weights.end(), size_t(taps.first[i] - first), 0.0f);
        even.weights.insert(even.weights.end(), taps.weights.begin() + ptrdiff_t(taps.start[i]),
                            taps.weights.begin() + ptrdiff_t(taps.start[i + 1]));
        even.weights.resize((i + 1) * even.run, 0.0f);
    }
    return even;
}

#if defined(__SSE2__)

namespace {

// The four bytes of a pixel as the four lanes of a float vector (blue, green, red, unused),
// each times the weight.
__m128 weighted(float weight, uint32_t px, __m128i zero)
{
    const __m128i bytes = _mm_cvtsi32_si128(int(px));
    const __m128 lanes = _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
    return _mm_mul_ps(_mm_set1_ps(weight), lanes);
}

} // namespace

// Each lane does the scalar loop's multiply and add in the same order, so the sums are the
// same to the bit. Four destination pixels are summed side by side, as four chains of adds
// that do not wait on each other. Each store of four lanes puts its fourth on the next
// pixel's blue, which that pixel's store writes afterwards; the last pixel stores three.
void StretchRow(const uint32_t* __restrict in, const RowTaps& taps, float* __restrict out)
{
    const size_t count = taps.first.size(), n = taps.run;
    const __m128i zero = _mm_setzero_si128();
    size_t i = 0;
    for (; i + 4 < count; i += 4) {
        const uint32_t* p0 = in + taps.first[i];
        const uint32_t* p1 = in + taps.first[i + 1];
        const uint32_t* p2 = in + taps.first[i + 2];
        const uint32_t* p3 = in + taps.first[i + 3];
        const float* w = taps.weights.data() + i * n;
        __m128 s0 = _mm_setzero_ps(), s1 = s0, s2 = s0, s3 = s0;
        for (size_t k = 0; k < n; ++k) {
            s0 = _mm_add_ps(s0, weighted(w[k], p0[k], zero));
            s1 = _mm_add_ps(s1, weighted(w[n + k], p1[k], zero));
            s2 = _mm_add_ps(s2, weighted(w[2 * n + k], p2[k], zero));
            s3 = _mm_add_ps(s3, weighted(w[3 * n + k], p3[k], zero));
        }
        _mm_storeu_ps(out + 3 * i, s0);
        _mm_storeu_ps(out + 3 * i + 3, s1);
        _mm_storeu_ps(out + 3 * i + 6, s2);
        _mm_storeu_ps(out + 3 * i + 9, s3);
    }
    for (; i < count; ++i) {
        const uint32_t* p = in + taps.first[i];
        const float* w = taps.weights.data() + i * n;
        __m128 sum = _mm_setzero_ps();
        for (size_t k = 0; k < n; ++k)
            sum = _mm_add_ps(sum, weighted(w[k], p[k], zero));
        alignas(16) float lanes[4];
        _mm_store_ps(lanes, sum);
        out[3 * i] = lanes[0];
        out[3 * i + 1] = lanes[1];
        out[3 * i + 2] = lanes[2];
    }
}

#else

void StretchRow(const uint32_t* __restrict in, const RowTaps& taps, float* __restrict out)
{
    const size_t count = taps.first.size(), n = taps.run;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t* p = in + taps.first[i];
        const float* w = taps.weights.data() + i * n;
        float b = 0, g = 0, r = 0;
        for (size_t k = 0; k < n; ++k) {
            const uint32_t px = p[k];
            b += w[k] * float(px & 0xff);
            g += w[k] * float((px >> 8) & 0xff);
            r += w[k] * float((px >> 16) & 0xff);
        }
        out[3 * i] = b;
        out[3 * i + 1] = g;
        out[3 * i + 2] = r;
    }
}

#endif

} // namespace imaging
