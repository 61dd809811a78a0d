#include "EffectChecks.h"

#include "effects/EffectTable.h"
#include "effects/unroll/MirroredCopy.h"

#include <gtest/gtest.h>

using namespace effects;
using namespace testing_helpers;

namespace {

constexpr uint8_t kOld = 1, kNew = 2;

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

TEST(Unroll, ProgressHundredGivesTheImageAndZeroTheStartingPoint)
{
    const FrameBitmap start = Coordinates(40, 24, kOld), image = Coordinates(40, 24, kNew);
    for (int index : {14, 15, 31, 32}) {
        EXPECT_EQ(RunEffect(index, start, image, 100), image) << index;
        EXPECT_EQ(RunEffect(index, start, image, 0), start) << index;
    }
}

TEST(Unroll, UnrollFromLeftAtHalfWay)
{
    // W = 720, Progress 50: X = 360, roll w = 72. The mirrored band spans columns 359..432
    // (column 432 showing Image column 432, column 359 its column 503); the in-place copy
    // redraws 0..359, so the roll occupies 360..432 and 433..719 keep the Display.
    const FrameBitmap start = Coordinates(720, 6, kOld), image = Coordinates(720, 6, kNew);
    const FrameBitmap out = RunEffect(14, start, image, 50);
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

TEST(Unroll, RollWidthGrowsHoldsAndShrinks)
{
    // W = 720: w = 36 at Progress 10 (X = 72), 36 at 90 (X = 648); the roll ends at X + w.
    const FrameBitmap start = Coordinates(720, 4, kOld), image = Coordinates(720, 4, kNew);
    EXPECT_EQ(imageColumns(RunEffect(14, start, image, 10), 1), std::make_pair(0, 72 + 36));
    EXPECT_EQ(imageColumns(RunEffect(14, start, image, 90), 1), std::make_pair(0, 648 + 36));
    // From the right: the mirror image of that.
    EXPECT_EQ(imageColumns(RunEffect(15, start, image, 10), 1),
              std::make_pair(720 - 72 - 36 - 1, 719));
}

TEST(Unroll, MirroredCopyCutsTheSourceToTheImage)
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
