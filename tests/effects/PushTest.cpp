#include "EffectChecks.h"

#include "effects/EffectTable.h"

#include <gtest/gtest.h>

using namespace effects;
using namespace testing_helpers;

namespace {

constexpr uint8_t kOld = 1, kNew = 2;

} // namespace

TEST(Push, ProgressHundredGivesTheImageAndZeroTheStartingPoint)
{
    const FrameBitmap start = Coordinates(40, 24, kOld), image = Coordinates(40, 24, kNew);
    for (int index : {128, 129, 130, 131, 132, 133, 134, 135}) {
        EXPECT_EQ(RunEffect(index, start, image, 100), image) << index;
        EXPECT_EQ(RunEffect(index, start, image, 0), start) << index;
    }
}

TEST(Push, MovesTheDisplayAndBringsTheImage)
{
    const FrameBitmap start = Coordinates(40, 4, kOld), image = Coordinates(40, 4, kNew);
    // Push right at 25 (X = 10): Image columns 30..39 at the left, the old picture moved
    // right by 10.
    const FrameBitmap pushed = RunEffect(128, start, image, 25);
    for (int x = 0; x < 40; ++x)
        ASSERT_EQ(pushed.pixel(x, 2), x < 10 ? image.pixel(x + 30, 2) : start.pixel(x - 10, 2))
            << x;
    // Push and squeeze right at 50: the whole old picture squeezed into the right half.
    const FrameBitmap squeezed = RunEffect(130, start, image, 50);
    for (int x = 20; x < 40; ++x)
        ASSERT_EQ(squeezed.pixel(x, 2), start.pixel((2 * (x - 20) + 1) * 40 / 40, 2)) << x;
    // Push up at 50 on a 4-row picture: Y = 2.
    const FrameBitmap up = RunEffect(133, start, image, 50);
    EXPECT_EQ(up.pixel(5, 0), start.pixel(5, 2));
    EXPECT_EQ(up.pixel(5, 2), image.pixel(5, 0));
}

TEST(Push, CompoundsWhenCalledOnItsOwnResult)
{
    // The conversion calls on the previous frame: the old picture moves again each call.
    const FrameBitmap start = Coordinates(40, 2, kOld), image = Coordinates(40, 2, kNew);
    FrameBitmap display = start;
    const Rect r{0, 0, 40, 2};
    EffectTable[128].Proc(display, image, r, 10, 10); // X = 4
    EffectTable[128].Proc(display, image, r, 10, 20); // X = 8: old picture now 12 to the right
    EXPECT_EQ(display.pixel(20, 0), start.pixel(8, 0));
    EXPECT_EQ(display.pixel(0, 0), image.pixel(32, 0));
}
