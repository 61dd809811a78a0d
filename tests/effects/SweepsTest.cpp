// The sweeps and the starburst, drawn through the table, and the fan the sweeps are drawn
// through.

#include "ShapeChecks.h"

#include "effects/sweeps/Fan.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

using namespace effects;
using namespace effects::sweeps;
using namespace testing_helpers;

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

} // namespace

TEST(Sweeps, TinyBitmapsAndLowStepsDrawOnlyImagePixels)
{
    ExpectTinyBitmapsDrawOnlyImagePixels({116, 143, 144});
}

TEST(Sweeps, ProgressZeroShowsNothing)
{
    ExpectNothingAtZero({116, 143, 144});
}

TEST(Sweeps, ProgressHundredCoversEveryOutputFrame)
{
    ExpectEveryFrameCoveredAtHundred({116, 143, 144});
}

TEST(Sweeps, StarburstHalfWay)
{
    // 720 x 480 at Progress 50: X = 360, Y = 240, centre (360, 240).
    ExpectShape(Draw(116, 720, 480, 50),
                Union({Convex({{0, 0}, {360, 0}, {360, 240}}), // along the top, from the left
                       Convex({{360, 240}, {720, 0}, {720, 240}}), // down the right edge
                       Convex({{360, 480}, {360, 240}, {720, 480}}), // the bottom, from the right
                       Convex({{360, 240}, {0, 480}, {0, 240}})}), // up the left edge
                "starburst: four wedges from the centre turning clockwise");
}

TEST(Sweeps, SweepsTurnFromTwelveOClock)
{
    // The fan's radius reaches the corners, so on 720 x 480 the quarters are exact.
    const double far = 2000;
    struct Case {
        int index, progress;
        std::vector<P> shown;
    };
    const Case cases[] = {
        {143, 25, {{360, 240}, {360, -far}, {far, -far}, {far, 240}}}, // top right
        {143, 50, {{360, -far}, {far, -far}, {far, far}, {360, far}}}, // right half
        {144, 25, {{360, 240}, {-far, 240}, {-far, -far}, {360, -far}}}, // top left
        {144, 50, {{-far, -far}, {360, -far}, {360, far}, {-far, far}}}, // left half
    };
    for (const Case& c : cases) {
        const Shown s = Draw(c.index, 720, 480, c.progress);
        ExpectShape(s, Convex(c.shown), Describe(c.index, 720, 480, c.progress));
        EXPECT_EQ(s.count(), 720 * 480 / (c.progress == 25 ? 4 : 2));
    }
    // Three quarters: all but the top-left quarter.
    const Shown three = Draw(143, 720, 480, 75);
    EXPECT_EQ(three.count(), 720 * 480 / 4 * 3);
    EXPECT_FALSE(three.at(359, 239));
    EXPECT_TRUE(three.at(359, 240));
}

TEST(Fan, CeilDistanceIsExactOnWholeDistances)
{
    EXPECT_EQ(CeilDistance(360, 240), 433); // 432.67 rounded up
    EXPECT_EQ(CeilDistance(3, 4), 5); // exactly 5: not 6
    EXPECT_EQ(CeilDistance(0, 0), 0);
    EXPECT_EQ(CeilDistance(1, 1), 2);
    EXPECT_EQ(CeilDistance(0, 7), 7);
    EXPECT_EQ(CeilDistance(46340, 46340), 65535); // 65534.66; squares beyond 32 bits
}

TEST(Fan, QuarterSweepOfAFullFrame)
{
    // "Sweep clockwise" at Progress 25 on 720 x 480: centre, then 26 arc points every 3.6
    // degrees from 12 o'clock to 3 o'clock.
    const std::vector<Point> p = FanPoints(360, 240, 433, 25, -kPi / 2, 25 * kPi / 50 - kPi / 2);
    ASSERT_EQ(p.size(), 27u);
    EXPECT_EQ(p[0], (Point{360, 240}));
    EXPECT_EQ(p[1], (Point{360, -193}));
    EXPECT_EQ(p[2], (Point{387, -192})); // 433 sin 3.6 = 27.19, 433 cos 3.6 = 432.15
    EXPECT_EQ(p[26], (Point{793, 240}));
    // Points run clockwise: x grows and y grows along the arc.
    for (size_t i = 2; i < p.size(); ++i) {
        EXPECT_GE(p[i].x, p[i - 1].x) << i;
        EXPECT_GE(p[i].y, p[i - 1].y) << i;
    }
}

TEST(Fan, NoArcIsEmptyAndAFullTurnCloses)
{
    EXPECT_TRUE(FanPoints(10, 10, 5, 0, 0, 0).empty());
    EXPECT_TRUE(FanRegion(20, 20, 10, 10, 5, 0, 0, 0).isEmpty());
    EXPECT_TRUE(FanRegion(20, 20, 10, 10, 5, -3, 0, 1).isEmpty());

    const std::vector<Point> full = FanPoints(10, 10, 9, 100, -kPi / 2, 2 * kPi - kPi / 2);
    ASSERT_EQ(full.size(), 102u);
    EXPECT_EQ(full[1], full[101]);
}

TEST(Fan, RegionIsThePolygonOfCentreAndArc)
{
    // One arc step from 3 o'clock (0) to 6 o'clock (pi/2): the triangle (0,0), (5,0), (0,5);
    // centres on the hypotenuse (4.5 on row 0) lie on its right side and stay out.
    EXPECT_EQ(Picture(FanRegion(6, 6, 0, 0, 5, 1, 0, kPi / 2)),
              "####..\n"
              "###...\n"
              "##....\n"
              "#.....\n"
              "......\n"
              "......\n");
    // The same step turned the other way, 3 o'clock to 12 o'clock: the triangle (0,5),
    // (5,5), (0,0) above the centre; the diagonal is now its right side, so it stays out.
    EXPECT_EQ(Picture(FanRegion(6, 6, 0, 5, 5, 1, 0, -kPi / 2)),
              "......\n"
              "#.....\n"
              "##....\n"
              "###...\n"
              "####..\n"
              "......\n");
}
