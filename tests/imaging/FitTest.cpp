#include "PhotoFixtures.h"

#include "imaging/AreaTaps.h"
#include "imaging/CentreRect.h"
#include "imaging/HalftoneStretch.h"
#include "imaging/ScaleToFit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

using namespace imaging;
using effects::FrameBitmap;
using effects::Rect;

TEST(FitSize, ProportionsKeptWithTheTwoFormulas)
{
    struct Case {
        int w, h, W, H;
        FittedSize expected;
    };
    const Case cases[] = {
        {1024, 768, 352, 240, {320, 240}}, // frame wider: w * H / h
        {480, 640, 720, 480, {360, 480}},
        {750, 625, 480, 480, {480, 399}}, // 480 / (750 / 625) is just below 400
        {704, 480, 352, 240, {352, 240}}, // equal proportions: second branch
        {1001, 700, 352, 240, {343, 240}},
        {100, 80, 720, 480, {600, 480}}, // small photos grow
        {3000, 1, 720, 480, {720, 0}}, // a sliver rounds to no rows
        // w * H is beyond 32 bits here; the product must not wrap.
        {5'000'000, 4'000'000, 720, 480, {600, 480}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitSize(c.w, c.h, c.W, c.H), c.expected)
            << c.w << "x" << c.h << " into " << c.W << "x" << c.H;
    EXPECT_THROW(FitSize(0, 10, 720, 480), std::invalid_argument);
    EXPECT_THROW(FitSize(10, 10, 720, 0), std::invalid_argument);
}

TEST(CentreRect, PlacesTheFittedPictureInTheFrame)
{
    struct Case {
        Rect a, b, expected;
    };
    const Case cases[] = {
        {{0, 0, 320, 240}, {0, 0, 352, 240}, {16, 0, 336, 240}},
        {{0, 0, 360, 480}, {0, 0, 720, 480}, {180, 0, 540, 480}},
        {{0, 0, 343, 240}, {0, 0, 352, 240}, {4, 0, 347, 240}}, // odd spare column on the right
        {{0, 0, 100, 80}, {0, 0, 165, 133}, {0, 0, 165, 132}}, // odd spare row below
        {{0, 0, 480, 399}, {0, 0, 480, 480}, {0, 40, 480, 439}},
        {{0, 0, 352, 240}, {0, 0, 704, 480}, {0, 0, 704, 480}}, // equal proportions
        // Where A lies does not matter; B's corner does.
        {{5, 5, 15, 10}, {100, 200, 140, 240}, {100, 210, 140, 230}},
        {{0, 0, 720, 0}, {0, 0, 720, 480}, {0, 240, 720, 240}}, // a picture with no rows
        {{0, 0, 0, 0}, {0, 0, 720, 480}, {360, 0, 360, 480}}, // no area: 0 wide, not -1
    };
    for (const Case& c : cases) {
        const Rect a = c.a, b = c.b;
        EXPECT_EQ(CentreRect(a, b), c.expected) << c.a.Right << "x" << c.a.Bottom;
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
    }
}

namespace {

FrameBitmap stretched(const FrameBitmap& src, int w, int h)
{
    FrameBitmap dst(w, h, 0xdeadbeef);
    HalftoneStretch(src, dst);
    return dst;
}

FrameBitmap greyRow(std::initializer_list<uint8_t> values)
{
    FrameBitmap b(int(values.size()), 1);
    int x = 0;
    for (uint8_t v : values)
        b.setPixel(x++, 0, effects::Bgr(v, v, v));
    return b;
}

} // namespace

TEST(HalftoneStretch, AveragesTheCoveredArea)
{
    // A one-pixel checkerboard halved is grey everywhere; picking pixels would give
    // black or white.
    FrameBitmap board(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            board.setPixel(x, y, (x + y) % 2 ? 0xffffff : 0x000000);
    const FrameBitmap half = stretched(board, 32, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) {
            const uint32_t p = half.pixel(x, y);
            ASSERT_NEAR(photo_fixtures::Green(p), 127.5, 0.6) << x << "," << y;
            ASSERT_EQ(p >> 24, 0u);
        }

    // Each 2 x 2 block becomes its mean, colour by colour.
    FrameBitmap blocks(4, 2);
    const uint32_t colours[8]
        = {0x102030, 0x304050, 0xff0000, 0x00ff00, 0x506070, 0x708090, 0x0000ff, 0x000000};
    for (int i = 0; i < 8; ++i)
        blocks.setPixel(i % 4, i / 4, colours[i]);
    const FrameBitmap two = stretched(blocks, 2, 1);
    EXPECT_EQ(two.pixel(0, 0), 0x405060u);
    EXPECT_EQ(two.pixel(1, 0), effects::Bgr(64, 64, 64));
}

TEST(HalftoneStretch, WeighsPartlyCoveredPixels)
{
    // 3 -> 2: the first output covers pixel 0 and half of pixel 1, the second the other
    // half of pixel 1 and pixel 2.
    const FrameBitmap out = stretched(greyRow({0, 90, 180}), 2, 1);
    EXPECT_EQ(photo_fixtures::Green(out.pixel(0, 0)), 30); // (0 + 45) / 1.5
    EXPECT_EQ(photo_fixtures::Green(out.pixel(1, 0)), 150); // (45 + 180) / 1.5
}

TEST(HalftoneStretch, GrowsSmoothly)
{
    const FrameBitmap out = stretched(greyRow({0, 255}), 4, 1);
    const int expected[4] = {0, 64, 191, 255}; // centres at -0.25 (edge), 0.25, 0.75, 1.25 (edge)
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(photo_fixtures::Green(out.pixel(x, 0)), expected[x]) << x;
}

TEST(HalftoneStretch, UniformPicturesStayUniform)
{
    const int sizes[][4] = {{37, 23, 5, 3}, {5, 3, 37, 23}, {640, 480, 97, 480}, {7, 400, 300, 2},
                            {1, 1, 9, 9},   {9, 9, 1, 1},   {16, 16, 16, 16}};
    for (const uint32_t colour : {0x000000u, 0xffffffu, 0x7f3a01u}) {
        for (const auto& s : sizes) {
            const FrameBitmap out = stretched(FrameBitmap(s[0], s[1], colour), s[2], s[3]);
            for (int y = 0; y < s[3]; ++y)
                for (int x = 0; x < s[2]; ++x)
                    ASSERT_EQ(out.pixel(x, y), colour) << s[0] << "x" << s[1] << " -> " << s[2]
                                                       << "x" << s[3] << " at " << x << "," << y;
        }
    }
}

// A row stretched with every run widened to one length (zero weights added before or after)
// must give the sums of the taps as made, added in their order, to the bit; and write no
// float past the row's end. Runs of one and of many, runs that end at the row's last pixel,
// a destination as wide as the source and one pixel wide.
TEST(StretchRow, EvenRunsSumAsTheTapsMadeToTheBit)
{
    const int sizes[][2] = {{11, 4}, {10, 3}, {4000, 1440}, {4000, 704}, {7, 7},
                            {9, 1},  {5, 4},  {3, 2},       {1920, 1917}};
    std::mt19937 random(7);
    for (const auto& s : sizes) {
        const int from = s[0], to = s[1];
        std::vector<uint32_t> row(static_cast<size_t>(from));
        for (uint32_t& px : row)
            px = random();
        const Taps taps = AreaTaps(from, to);
        std::vector<float> out(size_t(to) * 3 + 4, -1.0f);
        StretchRow(row.data(), EvenRowTaps(taps, from), out.data());
        for (int i = 0; i < to; ++i) {
            float b = 0, g = 0, r = 0;
            for (size_t k = taps.start[i]; k < taps.start[i + 1]; ++k) {
                const uint32_t px = row[size_t(taps.first[i]) + (k - taps.start[i])];
                b += taps.weights[k] * float(px & 0xff);
                g += taps.weights[k] * float((px >> 8) & 0xff);
                r += taps.weights[k] * float((px >> 16) & 0xff);
            }
            const float expected[3] = {b, g, r};
            ASSERT_EQ(std::memcmp(&out[3 * size_t(i)], expected, sizeof expected), 0)
                << from << " -> " << to << " at " << i;
        }
        for (size_t v = size_t(to) * 3; v < out.size(); ++v)
            ASSERT_EQ(out[v], -1.0f) << from << " -> " << to << ": written past the row";
    }
}

TEST(ScaleToFit, SizesTheDestinationFromTheFullPhotoSize)
{
    const FrameBitmap picture = photo_fixtures::Smooth(750, 625);
    const Photo photo(PhotoType::Png, picture);
    FrameBitmap fitted(3, 3, 0xffffff);
    ScaleToFit(photo, fitted, 480, 480);
    EXPECT_EQ(fitted.width(), 480);
    EXPECT_EQ(fitted.height(), 399);
    EXPECT_EQ(photo.pixels(), picture) << "the holder is not changed";

    // A reduced decode of the same photo fits to exactly the same size and nearly the
    // same pixels.
    FrameBitmap quarter(188, 157);
    HalftoneStretch(picture, quarter);
    FrameBitmap fromReduced;
    ScaleToFit(Photo(PhotoType::Jpeg, quarter, 750, 625), fromReduced, 480, 480);
    EXPECT_EQ(fromReduced.width(), 480);
    EXPECT_EQ(fromReduced.height(), 399);
    EXPECT_LT(photo_fixtures::MeanDifference(fromReduced, fitted), 1.0);

    EXPECT_THROW(ScaleToFit(Photo(), fitted, 720, 480), std::invalid_argument);
}
