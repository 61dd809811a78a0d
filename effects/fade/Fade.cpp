#include "Fade.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace effects::fade {
namespace {

// The blended sum d * (100 - p) + i * p is at most 255 * 100 = 25500; for every such x,
// x div 100 = (x * 5243) >> 19 exactly (the excess of 5243 / 2^19 over 1/100 adds under
// 0.006 to a quotient whose fraction is at most 0.99), which is a 16-bit high multiply.
constexpr uint32_t kDiv100Magic = 5243;
constexpr int kDiv100Shift = 19;

inline uint32_t blendByte(uint32_t d, uint32_t i, uint32_t p, uint32_t q)
{
    return (d * q + i * p) / 100;
}

// One pixel: the blue, green and red bytes blended, the fourth byte kept.
inline uint32_t blendPixel(uint32_t d, uint32_t i, uint32_t p, uint32_t q)
{
    return (d & 0xFF000000u) | (blendByte((d >> 16) & 0xFF, (i >> 16) & 0xFF, p, q) << 16)
        | (blendByte((d >> 8) & 0xFF, (i >> 8) & 0xFF, p, q) << 8)
        | blendByte(d & 0xFF, i & 0xFF, p, q);
}

#if defined(__SSE2__)
// Four pixels at a time in 16-bit lanes; returns how many pixels it did.
int blendRowSse2(uint32_t* __restrict out, const uint32_t* __restrict in, int count, uint16_t p,
                 uint16_t q)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i vp = _mm_set1_epi16(int16_t(p)), vq = _mm_set1_epi16(int16_t(q));
    const __m128i magic = _mm_set1_epi16(int16_t(kDiv100Magic));
    const __m128i fourth = _mm_set1_epi32(int32_t(0xFF000000u));
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), vq),
                                   _mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), vp));
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), vq),
                                   _mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), vp));
        lo = _mm_srli_epi16(_mm_mulhi_epu16(lo, magic), kDiv100Shift - 16);
        hi = _mm_srli_epi16(_mm_mulhi_epu16(hi, magic), kDiv100Shift - 16);
        const __m128i mixed = _mm_packus_epi16(lo, hi);
        const __m128i kept
            = _mm_or_si128(_mm_andnot_si128(fourth, mixed), _mm_and_si128(fourth, d));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), kept);
    }
    return x;
}
#endif

} // namespace

// Mixes the Image into the Display by the progress percentage, byte by byte:
// d := (d * (100 - p) + i * p) div 100 for blue, green and red; the fourth byte stays.
// Called on its own previous result, the mixes compound.
void Fade(EFFECT_PARAMS)
{
    (void)r;
    (void)step;
    const int rows = std::min(image.height(), display.height());
    const int cols = std::min(image.width(), display.width());
    const uint16_t p = uint16_t(std::clamp(progress, 0, 100));
    const uint16_t q = uint16_t(100 - p);
    for (int y = 0; y < rows; ++y) {
        uint32_t* __restrict out = display.row(y);
        const uint32_t* __restrict in = image.row(y);
        int x = 0;
#if defined(__SSE2__)
        x = blendRowSse2(out, in, cols, p, q);
#endif
        for (; x < cols; ++x)
            out[x] = blendPixel(out[x], in[x], p, q);
    }
}

} // namespace effects::fade
