#include "TestBitmaps.h"

#include "effects/EffectTable.h"
#include "effects/bars/BarRegion.h"

#include <gtest/gtest.h>

#include <functional>

using namespace effects;
using namespace testing_helpers;

namespace {

constexpr uint8_t kOld = 1, kNew = 2;

const int kBars[] = {60, 61, 62, 63, 64, 71, 72, 73, 74, 75, 86, 87,
                     88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99};

FrameBitmap run(int index, int w, int h, int progress)
{
    FrameBitmap display = Coordinates(w, h, kOld);
    EffectTable[index].Proc(display, Coordinates(w, h, kNew), Rect{0, 0, w, h}, 10, progress);
    return display;
}

// Compares every pixel of the effect's result with the expected shape.
void expectShape(const FrameBitmap& out, const std::function<bool(int, int)>& inside,
                 const char* what)
{
    int wrong = 0;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if ((Salt(out.pixel(x, y)) == kNew) != inside(x, y) && wrong++ < 5)
                ADD_FAILURE() << what << ": pixel " << x << "," << y;
    EXPECT_EQ(wrong, 0) << what;
}

} // namespace

TEST(BarsFamily, NothingAtZeroEverythingAtHundred)
{
    for (int index : kBars) {
        FrameBitmap zero = run(index, 72, 48, 0);
        EXPECT_EQ(zero, Coordinates(72, 48, kOld)) << index;
        EXPECT_EQ(run(index, 72, 48, 100), Coordinates(72, 48, kNew)) << index;
        // A height that leaves the last bar cut by the bottom edge.
        EXPECT_EQ(run(index, 73, 47, 100), Coordinates(73, 47, kNew)) << index;
    }
}

TEST(BarsFamily, BounceFromTopLeftWorkedExample)
{
    // 720 x 480, S = 80. Progress 25: first bars reach 360 across and 240 down.
    expectShape(
        run(90, 720, 480, 25),
        [](int x, int y) { return (y % 10 < 5 && x < 360) || (x % 10 < 5 && y < 240); },
        "progress 25");
    // Progress 75: first bars full; the others from the right edge to 360 and from the
    // bottom up to 240.
    expectShape(
        run(90, 720, 480, 75),
        [](int x, int y) { return y % 10 < 5 || x % 10 < 5 || x >= 360 || y >= 240; },
        "progress 75");
    // Snap: at Progress 45 (2X = 648 > 720 - 80) the first bars are already full.
    expectShape(
        run(90, 720, 480, 45), [](int x, int y) { return y % 10 < 5 || x % 10 < 5; },
        "progress 45");
}

TEST(BarsFamily, BothSidesModeGrowsAlternateBarsFromOppositeEnds)
{
    // "Bars from both sides" at 50 (X = 360, no snap): rows 0-5, 10-15 from the right,
    // rows 5-10, 15-20 from the left.
    expectShape(
        run(64, 720, 480, 50), [](int x, int y) { return y % 10 < 5 ? x >= 360 : x < 360; },
        "64 at 50");
    // "Bars from top and bottom" at 30: columns 0-5 from the bottom, 5-10 from the top.
    expectShape(
        run(75, 720, 480, 30), [](int x, int y) { return x % 10 < 5 ? y >= 480 - 144 : y < 144; },
        "75 at 30");
}

TEST(BarsFamily, CrissCrossFromBottomLeftTopRightMeetsInTwoQuarters)
{
    // 99 at 25: where the bottom-right pattern meets the top-left one: 5 x 5 squares in the
    // top-right and bottom-left quarters only.
    expectShape(
        run(99, 720, 480, 25),
        [](int x, int y) {
            bool square = y % 10 < 5 && x % 10 < 5;
            return square && ((x >= 360 && y < 240) || (x < 360 && y >= 240));
        },
        "99 at 25");
}

TEST(BarsFamily, SingleAndSecondPhaseRegions)
{
    // Second phase for "Bars left then right": rows 0-5 full, rows 5-10 from the right.
    Region r = bars::BarRegion(30, 0, 20, 10, 0, bars::BarMode::StartThenEnd, bars::BarMode::None);
    EXPECT_EQ(Picture(r),
              "####################\n"
              "####################\n"
              "####################\n"
              "####################\n"
              "####################\n"
              "..........##########\n"
              "..........##########\n"
              "..........##########\n"
              "..........##########\n"
              "..........##########\n");
    // A pass without bars adds nothing within the area.
    EXPECT_TRUE(
        bars::BarRegion(10, 0, 20, 10, 0, bars::BarMode::None, bars::BarMode::None).isEmpty());
}
