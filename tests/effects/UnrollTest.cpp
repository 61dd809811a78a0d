#include "TestBitmaps.h"

#include "effects/EffectTable.h"
#include "effects/unroll/MirroredCopy.h"

#include <gtest/gtest.h>

using namespace effects;
using namespace testing_helpers;

namespace {

constexpr uint8_t kOld = 1, kNew = 2;

FrameBitmap run(int index, const FrameBitmap& start, const FrameBitmap& image, int progress)
{
    FrameBitmap display = start;
    EffectTable[index].Proc(display, image, Rect{0, 0, image.width(), image.height()}, 10,
                            progress);
    return display;
}

const int kFamily[] = {14, 15, 16, 17, 31, 32, 33, 34, 128, 129, 130, 131, 132, 133, 134, 135};

// Columns of row y that show the Image, as [first, last] or (-1, -1) when none.
std::pair<int, int> imageColumns(const FrameBitmap& b, int y)
{
    int first = -1, last = -1;
    for (int x = 0; x < b.width(); ++x)
        if (Salt(b.pixel(x, y)) == kNew) {
            if (first < 0)
                first = x;
            last = x;
        }
    return {first, last};
}

} // namespace

TEST(UnrollFamily, ProgressHundredGivesTheImageAndZeroTheStartingPoint)
{
    const FrameBitmap start = Coordinates(40, 24, kOld), image = Coordinates(40, 24, kNew);
    for (int index : kFamily) {
        EXPECT_EQ(run(index, start, image, 100), image) << index;
        const FrameBitmap zero = run(index, start, image, 0);
        if ((index >= 16 && index <= 17) || index == 33 || index == 34)
            EXPECT_EQ(imageColumns(zero, 5).first >= 0, true) << index << ": build-up smears at 0";
        else
            EXPECT_EQ(zero, start) << index;
    }
}

TEST(UnrollFamily, UnrollFromLeftAtHalfWay)
{
    // W = 720, Progress 50: X = 360, roll w = 72. The mirrored band spans columns 359..432
    // (column 432 showing Image column 432, column 359 its column 503); the in-place copy
    // redraws 0..359, so the roll occupies 360..432 and 433..719 keep the Display.
    const FrameBitmap start = Coordinates(720, 6, kOld), image = Coordinates(720, 6, kNew);
    const FrameBitmap out = run(14, start, image, 50);
    for (int x = 0; x < 360; ++x)
        ASSERT_EQ(out.pixel(x, 2), image.pixel(x, 2)) << x;
    EXPECT_EQ(CoordX(out.pixel(432, 2)), 432);
    EXPECT_EQ(Salt(out.pixel(432, 2)), kNew);
    EXPECT_EQ(CoordX(out.pixel(360, 2)), 502);
    for (int x = 433; x < 720; ++x)
        ASSERT_EQ(out.pixel(x, 2), start.pixel(x, 2)) << x;
    // The band is mirrored: source columns fall as the destination columns rise.
    for (int x = 361; x <= 432; ++x)
        ASSERT_LE(CoordX(out.pixel(x, 2)), CoordX(out.pixel(x - 1, 2))) << x;

    FrameBitmap band = start;
    unroll::MirroredCopy(band, {360, 0, 432, 6}, image, {432, 0, 504, 6}, true, false);
    EXPECT_EQ(CoordX(band.pixel(359, 0)), 503);
    EXPECT_EQ(CoordX(band.pixel(432, 0)), 432);
    EXPECT_EQ(Salt(band.pixel(358, 0)), kOld);
    EXPECT_EQ(Salt(band.pixel(433, 0)), kOld);
}

TEST(UnrollFamily, RollWidthGrowsHoldsAndShrinks)
{
    // W = 720: w = 36 at Progress 10 (X = 72), 36 at 90 (X = 648); the roll ends at X + w.
    const FrameBitmap start = Coordinates(720, 4, kOld), image = Coordinates(720, 4, kNew);
    EXPECT_EQ(imageColumns(run(14, start, image, 10), 1), std::make_pair(0, 72 + 36));
    EXPECT_EQ(imageColumns(run(14, start, image, 90), 1), std::make_pair(0, 648 + 36));
    // From the right: the mirror image of that.
    EXPECT_EQ(imageColumns(run(15, start, image, 10), 1), std::make_pair(720 - 72 - 36 - 1, 719));
}

TEST(UnrollFamily, MirroredCopyCutsTheSourceToTheImage)
{
    // Q reaches 4 columns past the right edge: only the 4 inside columns are spread over D.
    const FrameBitmap image = Coordinates(12, 1, kNew);
    FrameBitmap out = Coordinates(12, 1, kOld);
    unroll::MirroredCopy(out, {2, 0, 8, 1}, image, {8, 0, 16, 1}, true, false);
    // Columns 1..8 (8 columns) show source columns 8..11 mirrored, two columns each.
    const int expected[] = {11, 11, 10, 10, 9, 9, 8, 8};
    for (int x = 1; x <= 8; ++x)
        EXPECT_EQ(CoordX(out.pixel(x, 0)), expected[x - 1]) << x;
    EXPECT_EQ(Salt(out.pixel(0, 0)), kOld);
    EXPECT_EQ(Salt(out.pixel(9, 0)), kOld);
}

TEST(UnrollFamily, BuildUpSmearsNineColumnsAtTheStart)
{
    // W = 720, Step 10: S = 80, band 720 div 80 = 9 columns smeared over the whole width.
    const FrameBitmap start = Coordinates(720, 4, kOld), image = Coordinates(720, 4, kNew);
    const FrameBitmap out = run(16, start, image, 0);
    for (int x = 0; x < 720; ++x)
        ASSERT_EQ(CoordX(out.pixel(x, 0)), (2 * x + 1) * 9 / 1440) << x;
    // Half way: left half in place, the 9 columns right of the edge over the right half.
    const FrameBitmap half = run(16, start, image, 50);
    for (int x = 0; x < 360; ++x)
        ASSERT_EQ(half.pixel(x, 1), image.pixel(x, 1));
    for (int x = 360; x < 720; ++x)
        ASSERT_EQ(CoordX(half.pixel(x, 1)), 360 + (2 * (x - 360) + 1) * 9 / 720) << x;
}

TEST(UnrollFamily, EntriesSharingANameBuildUpVertically)
{
    // 33 and 34 carry the names of 18 and 25 but build up downwards and upwards.
    const FrameBitmap start = Coordinates(30, 90, kOld), image = Coordinates(30, 90, kNew);
    const FrameBitmap down = run(33, start, image, 50);
    for (int y = 0; y < 45; ++y)
        ASSERT_EQ(down.pixel(7, y), image.pixel(7, y));
    const int band = 90 / 30; // S = MulDiv(90, 10, 90) = 10; H div S = 9 ... portrait
    (void)band;
    for (int y = 45; y < 90; ++y) {
        ASSERT_GE(CoordY(down.pixel(7, y)), 45);
        ASSERT_LT(CoordY(down.pixel(7, y)), 45 + 90 / 10);
    }
    const FrameBitmap up = run(34, start, image, 50);
    for (int y = 45; y < 90; ++y)
        ASSERT_EQ(up.pixel(7, y), image.pixel(7, y));
    for (int y = 0; y < 45; ++y)
        ASSERT_GE(CoordY(up.pixel(7, y)), 45 - 9);
}

TEST(UnrollFamily, PushMovesTheDisplayAndBringsTheImage)
{
    const FrameBitmap start = Coordinates(40, 4, kOld), image = Coordinates(40, 4, kNew);
    // Push right at 25 (X = 10): Image columns 30..39 at the left, the old picture moved
    // right by 10.
    const FrameBitmap pushed = run(128, start, image, 25);
    for (int x = 0; x < 40; ++x)
        ASSERT_EQ(pushed.pixel(x, 2), x < 10 ? image.pixel(x + 30, 2) : start.pixel(x - 10, 2))
            << x;
    // Push and squeeze right at 50: the whole old picture squeezed into the right half.
    const FrameBitmap squeezed = run(130, start, image, 50);
    for (int x = 20; x < 40; ++x)
        ASSERT_EQ(squeezed.pixel(x, 2), start.pixel((2 * (x - 20) + 1) * 40 / 40, 2)) << x;
    // Push up at 50 on a 4-row picture: Y = 2.
    const FrameBitmap up = run(133, start, image, 50);
    EXPECT_EQ(up.pixel(5, 0), start.pixel(5, 2));
    EXPECT_EQ(up.pixel(5, 2), image.pixel(5, 0));
}

TEST(UnrollFamily, PushCompoundsWhenCalledOnItsOwnResult)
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
