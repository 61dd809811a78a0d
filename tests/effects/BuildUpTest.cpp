#include "EffectChecks.h"

#include "effects/EffectTable.h"

#include <gtest/gtest.h>

using namespace effects;
using namespace testing_helpers;

namespace {

constexpr uint8_t kOld = 1, kNew = 2;

} // namespace

TEST(BuildUp, ProgressHundredGivesTheImageAndZeroSmearsTheBand)
{
    const FrameBitmap start = Coordinates(40, 24, kOld), image = Coordinates(40, 24, kNew);
    for (int index : {16, 17, 33, 34}) {
        EXPECT_EQ(RunEffect(index, start, image, 100), image) << index;
        const FrameBitmap zero = RunEffect(index, start, image, 0);
        bool shown = false;
        for (int x = 0; x < zero.width(); ++x)
            shown = shown || Salt(zero.pixel(x, 5)) == kNew;
        EXPECT_TRUE(shown) << index << ": build-up smears at 0";
    }
}

TEST(BuildUp, SmearsNineColumnsAtTheStart)
{
    // W = 720, Step 10: S = 80, band 720 div 80 = 9 columns smeared over the whole width.
    const FrameBitmap start = Coordinates(720, 4, kOld), image = Coordinates(720, 4, kNew);
    const FrameBitmap out = RunEffect(16, start, image, 0);
    for (int x = 0; x < 720; ++x)
        ASSERT_EQ(CoordX(out.pixel(x, 0)), (2 * x + 1) * 9 / 1440) << x;
    // Half way: left half in place, the 9 columns right of the edge over the right half.
    const FrameBitmap half = RunEffect(16, start, image, 50);
    for (int x = 0; x < 360; ++x)
        ASSERT_EQ(half.pixel(x, 1), image.pixel(x, 1));
    for (int x = 360; x < 720; ++x)
        ASSERT_EQ(CoordX(half.pixel(x, 1)), 360 + (2 * (x - 360) + 1) * 9 / 720) << x;
}

TEST(BuildUp, EntriesSharingANameBuildUpVertically)
{
    // 33 and 34 carry the names of 18 and 25 but build up downwards and upwards.
    const FrameBitmap start = Coordinates(30, 90, kOld), image = Coordinates(30, 90, kNew);
    const FrameBitmap down = RunEffect(33, start, image, 50);
    for (int y = 0; y < 45; ++y)
        ASSERT_EQ(down.pixel(7, y), image.pixel(7, y));
    const int band = 90 / 30; // S = MulDiv(90, 10, 90) = 10; H div S = 9 ... portrait
    (void)band;
    for (int y = 45; y < 90; ++y) {
        ASSERT_GE(CoordY(down.pixel(7, y)), 45);
        ASSERT_LT(CoordY(down.pixel(7, y)), 45 + 90 / 10);
    }
    const FrameBitmap up = RunEffect(34, start, image, 50);
    for (int y = 45; y < 90; ++y)
        ASSERT_EQ(up.pixel(7, y), image.pixel(7, y));
    for (int y = 0; y < 45; ++y)
        ASSERT_GE(CoordY(up.pixel(7, y)), 45 - 9);
}
