#include "BgrToYuv420.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace mcl {
namespace {

constexpr int kFraction = 16;

// Coefficients of R, G and B for one output, in units of 2^-kFraction of a level.
struct Weights {
    int32_t r, g, b;
};

struct Coefficients {
    Weights y, u, v;
};

int32_t fixedPoint(double value)
{
    return int32_t(std::lround(value * (1 << kFraction)));
}

// Limited range: luma spans 219 levels from 16, chroma 224 levels around 128.
Coefficients coefficientsFor(double kr, double kb)
{
    const double kg = 1.0 - kr - kb;
    const double luma = 219.0 / 255.0, chroma = 224.0 / 255.0;
    const double cb = chroma / (2.0 * (1.0 - kb)), cr = chroma / (2.0 * (1.0 - kr));
    return {{fixedPoint(luma * kr), fixedPoint(luma * kg), fixedPoint(luma * kb)},
            {fixedPoint(-cb * kr), fixedPoint(-cb * kg), fixedPoint(cb * (1.0 - kb))},
            {fixedPoint(cr * (1.0 - kr)), fixedPoint(-cr * kg), fixedPoint(-cr * kb)}};
}

const Coefficients& coefficients(bool bt709)
{
    static const Coefficients sd = coefficientsFor(0.299, 0.114);
    static const Coefficients hd = coefficientsFor(0.2126, 0.0722);
    return bt709 ? hd : sd;
}

// The row loops are built twice, for AVX2 and for any x86-64, the better one chosen when the
// program starts. Both do the same integer arithmetic: the samples do not depend on which runs.
#if defined(__x86_64__)
#define ROW_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define ROW_LOOP
#endif

ROW_LOOP void lumaRow(const uint32_t* __restrict in, int width, const Weights& w,
                      uint8_t* __restrict out)
{
    constexpr int32_t offset = (16 << kFraction) + (1 << (kFraction - 1));
    for (int x = 0; x < width; ++x) {
        const uint32_t p = in[x];
        const int32_t r = int32_t((p >> 16) & 0xff), g = int32_t((p >> 8) & 0xff),
                      b = int32_t(p & 0xff);
        out[x] = uint8_t((w.r * r + w.g * g + w.b * b + offset) >> kFraction);
    }
}

// The sums of R, G and B over each 2 x 2 block of two rows (the last column repeated when the
// width is odd).
ROW_LOOP void blockSums(const uint32_t* __restrict top, const uint32_t* __restrict bottom,
                        int width, int16_t* __restrict r, int16_t* __restrict g,
                        int16_t* __restrict b)
{
    const int pairs = width / 2;
    for (int i = 0; i < pairs; ++i) {
        const uint32_t p0 = top[2 * i], p1 = top[2 * i + 1];
        const uint32_t p2 = bottom[2 * i], p3 = bottom[2 * i + 1];
        r[i] = int16_t(((p0 >> 16) & 0xff) + ((p1 >> 16) & 0xff) + ((p2 >> 16) & 0xff)
                       + ((p3 >> 16) & 0xff));
        g[i] = int16_t(((p0 >> 8) & 0xff) + ((p1 >> 8) & 0xff) + ((p2 >> 8) & 0xff)
                       + ((p3 >> 8) & 0xff));
        b[i] = int16_t((p0 & 0xff) + (p1 & 0xff) + (p2 & 0xff) + (p3 & 0xff));
    }
    if (width % 2) {
        const uint32_t p0 = top[width - 1], p2 = bottom[width - 1];
        r[pairs] = int16_t(2 * (((p0 >> 16) & 0xff) + ((p2 >> 16) & 0xff)));
        g[pairs] = int16_t(2 * (((p0 >> 8) & 0xff) + ((p2 >> 8) & 0xff)));
        b[pairs] = int16_t(2 * ((p0 & 0xff) + (p2 & 0xff)));
    }
}

// A block's sums are four pixels' worth: two more fraction bits.
ROW_LOOP void chromaRow(const int16_t* __restrict r, const int16_t* __restrict g,
                        const int16_t* __restrict b, int count, const Weights& w,
                        uint8_t* __restrict out)
{
    constexpr int shift = kFraction + 2;
    constexpr int32_t offset = (128 << shift) + (1 << (shift - 1));
    for (int i = 0; i < count; ++i)
        out[i] = uint8_t((w.r * r[i] + w.g * g[i] + w.b * b[i] + offset) >> shift);
}

} // namespace

void BgrToYuv420(const uint32_t* pixels, int stride, int width, int height, bool bt709,
                 const Yuv420Planes& out)
{
    const Coefficients& c = coefficients(bt709);
    const int chromaWidth = (width + 1) / 2;
    std::vector<int16_t> sums(3 * size_t(chromaWidth));
    int16_t* r = sums.data();
    int16_t* g = r + chromaWidth;
    int16_t* b = g + chromaWidth;
    for (int y = 0; y < height; y += 2) {
        const uint32_t* top = pixels + std::ptrdiff_t(y) * stride;
        const uint32_t* bottom = y + 1 < height ? top + stride : top;
        lumaRow(top, width, c.y, out.y + std::ptrdiff_t(y) * out.yStride);
        if (y + 1 < height)
            lumaRow(bottom, width, c.y, out.y + std::ptrdiff_t(y + 1) * out.yStride);
        blockSums(top, bottom, width, r, g, b);
        chromaRow(r, g, b, chromaWidth, c.u, out.u + std::ptrdiff_t(y / 2) * out.uStride);
        chromaRow(r, g, b, chromaWidth, c.v, out.v + std::ptrdiff_t(y / 2) * out.vStride);
    }
}

} // namespace mcl
