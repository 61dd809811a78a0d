// The encoder's colour conversion against exact arithmetic: every luma sample and every chroma
// sample (the mean of its 2 x 2 block) rounded to the nearest level, for both standards and
// for sizes whose last block is cut short.

#include "external/BgrToYuv420.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// The unrounded luma and chroma samples of one pixel, on the same 0..255 scale as the converter's
// output bytes.
struct Exact {
    double y, u, v;
};

// Luma is the weighted sum of red, green and blue, scaled into 16..235; each chroma sample is a
// colour difference scaled into 16..240 around 128. For white (0xffffff), luma is 255, so y = 16 +
// 219 = 235 and u = v = 128.
Exact exact(uint32_t pixel, bool bt709)
{
    const double kr = bt709 ? 0.2126 : 0.299, kb = bt709 ? 0.0722 : 0.114;
    // Red is read from bits 16..23 and blue from the low byte.
    const double r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
    const double luma = kr * r + (1 - kr - kb) * g + kb * b;
    return {16 + 219.0 / 255 * luma, 128 + 224.0 / 255 * (b - luma) / (2 * (1 - kb)),
            128 + 224.0 / 255 * (r - luma) / (2 * (1 - kr))};
}

struct Size {
    int width, height;
};

class BgrToYuv420Exact : public ::testing::TestWithParam<Size> { };

TEST_P(BgrToYuv420Exact, EverySampleIsTheNearestLevel)
{
    const auto [width, height] = GetParam();
    const int stride = width + 3; // rows apart by more than their width
    // The seed comes from the size, so each size gets its own pixels, and a rerun gets the same
    // ones.
    std::mt19937 random(uint32_t(width * 1000 + height));
    std::vector<uint32_t> pixels(size_t(stride) * height);
    for (uint32_t& p : pixels)
        p = random() & 0xffffff;
    // Pure colours and the extremes, where the samples reach the ends of their ranges.
    const uint32_t corners[] = {0x000000, 0xffffff, 0xff0000, 0x0000ff};
    for (size_t i = 0; i < 4 && i < pixels.size(); ++i)
        pixels[i] = corners[i];
    // Chroma sizes round up, so an odd width such as 33 gives 17 chroma columns, the last one
    // covering a single luma column.
    const int chromaWidth = (width + 1) / 2, chromaHeight = (height + 1) / 2;
    for (const bool bt709 : {false, true}) {
        // Each output row is padded by 5 bytes, so the plane pitches passed to the converter
        // differ from the widths.
        std::vector<uint8_t> y(size_t(width + 5) * height),
            u(size_t(chromaWidth + 5) * chromaHeight), v(size_t(chromaWidth + 5) * chromaHeight);
        mcl::BgrToYuv420(
            pixels.data(), stride, width, height, bt709,
            {y.data(), u.data(), v.data(), width + 5, chromaWidth + 5, chromaWidth + 5});
        int wrong = 0;
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x) {
                const double want = exact(pixels[size_t(row) * stride + x], bt709).y;
                // The 0.51 tolerance allows the half-level error of rounding to the nearest level,
                // plus float slack; a sample one whole level off counts as wrong.
                wrong += std::fabs(y[size_t(row) * (width + 5) + x] - want) > 0.51;
            }
        for (int row = 0; row < chromaHeight; ++row)
            for (int x = 0; x < chromaWidth; ++x) {
                double wantU = 0, wantV = 0;
                for (int k = 0; k < 4; ++k) {
                    // Clamping repeats the last column or row in a cut-short block. For width 33
                    // and x = 16, both horizontal taps read column 32.
                    const int px = std::min(2 * x + k % 2, width - 1);
                    const int py = std::min(2 * row + k / 2, height - 1);
                    const Exact e = exact(pixels[size_t(py) * stride + px], bt709);
                    wantU += e.u / 4;
                    wantV += e.v / 4;
                }
                const size_t at = size_t(row) * (chromaWidth + 5) + x;
                wrong += std::fabs(u[at] - wantU) > 0.51;
                wrong += std::fabs(v[at] - wantV) > 0.51;
            }
        EXPECT_EQ(wrong, 0) << (bt709 ? "BT.709" : "BT.601");
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BgrToYuv420Exact,
                         ::testing::Values(Size{720, 480}, Size{33, 18}, Size{32, 17}, Size{31, 15},
                                           Size{1, 1}),
                         [](const auto& test) {
                             return std::to_string(test.param.width) + "x"
                                 + std::to_string(test.param.height);
                         });

} // namespace
