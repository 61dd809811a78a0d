#include "TestBitmaps.h"

#include "effects/EffectTable.h"

#include <gtest/gtest.h>

using namespace effects;
using namespace testing_helpers;

namespace {

constexpr uint8_t kOld = 1, kNew = 2; // salts of the Display and the Image

FrameBitmap run(int index, int w, int h, int progress, const FrameBitmap& image)
{
    FrameBitmap display = Coordinates(w, h, kOld);
    EffectTable[index].Proc(display, image, Rect{0, 0, w, h}, 10, progress);
    return display;
}

int countFromImage(const FrameBitmap& b)
{
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            n += Salt(b.pixel(x, y)) == kNew;
    return n;
}

const int kStretchFamily[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 18, 19, 20, 21,
                              22, 23, 24, 25, 26, 27, 28, 29, 30, 35, 36, 37, 38, 39, 40, 41, 42,
                              43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57};

} // namespace

TEST(StretchFamily, ProgressHundredShowsTheImageExactlyForEvenSizes)
{
    for (int index : kStretchFamily) {
        const FrameBitmap image = Coordinates(40, 24, kNew);
        const FrameBitmap out = run(index, 40, 24, 100, image);
        if (index == 13 || index == 30 || index == 56 || index == 57) {
            // Some copies take a source one pixel narrower or shorter than their destination
            // (the second copy of 13 and 30: 21 columns from 20 for W = 40; three or two of
            // the quarters of 56 and 57): covered by the Image, but stretched by a pixel.
            EXPECT_EQ(countFromImage(out), 40 * 24) << index;
            EXPECT_NE(out, image) << index;
        } else {
            EXPECT_EQ(out, image) << index << " " << EffectTable[index].Name;
        }
    }
}

TEST(StretchFamily, ProgressZeroDrawsNothingButTheOnePixelBands)
{
    const FrameBitmap image = Coordinates(40, 24, kNew);
    for (int index : kStretchFamily) {
        const int drawn = countFromImage(run(index, 40, 24, 0, image));
        switch (index) {
        case 12:
        case 13: // one column at each side
            EXPECT_EQ(drawn, 2 * 24) << index;
            break;
        case 29:
        case 30: // one row at top and bottom
            EXPECT_EQ(drawn, 2 * 40) << index;
            break;
        case 55: // a pixel in each corner
            EXPECT_EQ(drawn, 4) << index;
            break;
        case 56:
        case 57: // bands or single pixels at the quarters' "+ 1" edges
            EXPECT_GT(drawn, 0) << index;
            EXPECT_LT(drawn, 2 * (40 + 24) + 4) << index;
            break;
        default:
            EXPECT_EQ(drawn, 0) << index << " " << EffectTable[index].Name;
        }
    }
}

TEST(StretchFamily, ExpandInToMiddleMagnifiesTheCentralStrip)
{
    // W = 720, Progress 50: D = (-360, 0, 1080, H) from Q = (180, 0, 540, H), four times
    // across: the visible columns show Image columns 270 to 449, none down.
    const FrameBitmap image = Coordinates(720, 8, kNew);
    const FrameBitmap out = run(9, 720, 8, 50, image);
    EXPECT_EQ(CoordX(out.pixel(0, 3)), 270);
    EXPECT_EQ(CoordX(out.pixel(719, 3)), 449);
    for (int x = 0; x < 720; ++x) {
        ASSERT_EQ(CoordX(out.pixel(x, 5)), 180 + (2 * (x + 360) + 1) * 360 / 2880) << x;
        ASSERT_EQ(CoordY(out.pixel(x, 5)), 5);
    }
}

TEST(StretchFamily, SlideInFromTopLeftPlacesTheImageUnscaled)
{
    const FrameBitmap image = Coordinates(720, 480, kNew);
    const FrameBitmap out = run(41, 720, 480, 50, image);
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 720; x += 5) {
            uint32_t v = out.pixel(x, y);
            if (x < 360 && y < 240) {
                ASSERT_EQ(v, image.pixel(x + 360, y + 240)) << x << "," << y;
            } else {
                ASSERT_EQ(Salt(v), kOld) << x << "," << y;
            }
        }
}

TEST(StretchFamily, AppearAndContractToMiddleShowsCentralQuarterFourTimes)
{
    // D = (-360, -240, 1080, 720), Q = (180, 120, 540, 360).
    const FrameBitmap image = Coordinates(720, 480, kNew);
    const FrameBitmap out = run(51, 720, 480, 50, image);
    for (int y = 0; y < 480; y += 3)
        for (int x = 0; x < 720; x += 3) {
            uint32_t v = out.pixel(x, y);
            ASSERT_EQ(CoordX(v), 180 + (2 * (x + 360) + 1) * 360 / 2880);
            ASSERT_EQ(CoordY(v), 120 + (2 * (y + 240) + 1) * 240 / 1920);
        }
    EXPECT_EQ(CoordX(out.pixel(0, 0)), 270);
    EXPECT_EQ(CoordY(out.pixel(0, 0)), 180);
}

TEST(StretchFamily, RevealInToCentreWithOddSizes)
{
    // Odd W and H: the centre pixel (h(W), h(H)) is never drawn.
    const FrameBitmap odd = Coordinates(9, 7, kNew);
    const FrameBitmap both = run(54, 9, 7, 100, odd);
    EXPECT_EQ(Salt(both.pixel(4, 3)), kOld);
    EXPECT_EQ(countFromImage(both), 9 * 7 - 1);
    // Odd H alone: the side copies still cover everything.
    const FrameBitmap evenW = Coordinates(10, 7, kNew);
    EXPECT_EQ(run(54, 10, 7, 100, evenW), evenW);
}

TEST(StretchFamily, ExpandFromRightSqueezesTheWholeImage)
{
    // Progress 25 of W = 40: the whole Image squeezed into the right 10 columns, every 4th.
    const FrameBitmap image = Coordinates(40, 4, kNew);
    const FrameBitmap out = run(1, 40, 4, 25, image);
    for (int x = 0; x < 40; ++x) {
        uint32_t v = out.pixel(x, 1);
        if (x < 30)
            EXPECT_EQ(Salt(v), kOld);
        else
            EXPECT_EQ(CoordX(v), (2 * (x - 30) + 1) * 40 / 20) << x;
    }
}
