// The triangle, fan and rotation helpers of the curved and rotating effects.

#include "TestBitmaps.h"

#include "effects/sweeps/Fan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace effects;
using namespace effects::curves;
using testing_helpers::Picture;

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

} // namespace

TEST(CurvesRounding, NearestWithHalvesToEven)
{
    struct Case {
        long double v;
        int64_t expected;
    };
    const Case cases[] = {
        {0.5L, 0},      {1.5L, 2},   {2.5L, 2},    {3.5L, 4},    {-0.5L, 0},
        {-1.5L, -2},    {-2.5L, -2}, {2.4999L, 2}, {2.5001L, 3}, {-2.5001L, -3},
        {-2.4999L, -2}, {7.0L, 7},   {-7.0L, -7},  {-0.2L, 0},   {432.666L, 433},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfEven(c.v), c.expected) << double(c.v);
}

TEST(CurvesRounding, CeilDistanceIsExactOnWholeDistances)
{
    EXPECT_EQ(CeilDistance(360, 240), 433); // 432.67 rounded up
    EXPECT_EQ(CeilDistance(3, 4), 5); // exactly 5: not 6
    EXPECT_EQ(CeilDistance(0, 0), 0);
    EXPECT_EQ(CeilDistance(1, 1), 2);
    EXPECT_EQ(CeilDistance(0, 7), 7);
    EXPECT_EQ(CeilDistance(46340, 46340), 65535); // 65534.66; squares beyond 32 bits
}

TEST(CurvesRotatePoints, TurnsClockwiseOnTheScreen)
{
    // Quarter turn: a point to the right of the centre goes below it, one above goes right.
    Point points[] = {{15, 20}, {5, 13}, {5, 20}};
    RotatePoints(points, 3, 5, 20, kPi / 2);
    EXPECT_EQ(points[0], (Point{5, 30}));
    EXPECT_EQ(points[1], (Point{12, 20}));
    EXPECT_EQ(points[2], (Point{5, 20}));

    // Half and full turns: mirrored through the centre, then back where they started.
    Point star[] = {{-355, 240}, {270, 180}, {360, -240}, {450, 300}};
    Point half[] = {{-355, 240}, {270, 180}, {360, -240}, {450, 300}};
    RotatePoints(half, 4, 360, 240, kPi);
    EXPECT_EQ(half[0], (Point{1075, 240}));
    EXPECT_EQ(half[1], (Point{450, 300}));
    EXPECT_EQ(half[3], (Point{270, 180}));
    RotatePoints(star, 4, 360, 240, 2 * kPi);
    EXPECT_EQ(star[0], (Point{-355, 240}));
    EXPECT_EQ(star[2], (Point{360, -240}));
}

TEST(CurvesRotatePoints, ExactHalvesInExtendedPrecisionGoToEven)
{
    // In extended precision cos(pi/3) is exactly 1/2 (in double it falls just below), so odd
    // offsets land on exact halves: 1.5 -> 2, 2.5 -> 2, 3.5 -> 4, -1.5 -> -2.
    ASSERT_EQ(std::cos(kPi / 3), 0.5L);
    Point points[] = {{1, 0}, {3, 0}, {5, 0}, {7, 0}, {-3, 0}, {-5, 0}};
    RotatePoints(points, 6, 0, 0, kPi / 3);
    const int expectedX[] = {0, 2, 2, 4, -2, -2};
    const int expectedY[] = {1, 3, 4, 6, -3, -4}; // offset x sin(pi/3) = 0.866, 2.60, 4.33 ...
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(points[i].x, expectedX[i]) << "point " << i;
        EXPECT_EQ(points[i].y, expectedY[i]) << "point " << i;
    }
}

TEST(CurvesFan, QuarterSweepOfAFullFrame)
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

TEST(CurvesFan, NoArcIsEmptyAndAFullTurnCloses)
{
    EXPECT_TRUE(FanPoints(10, 10, 5, 0, 0, 0).empty());
    EXPECT_TRUE(FanRegion(20, 20, 10, 10, 5, 0, 0, 0).isEmpty());
    EXPECT_TRUE(FanRegion(20, 20, 10, 10, 5, -3, 0, 1).isEmpty());

    const std::vector<Point> full = FanPoints(10, 10, 9, 100, -kPi / 2, 2 * kPi - kPi / 2);
    ASSERT_EQ(full.size(), 102u);
    EXPECT_EQ(full[1], full[101]);
}

TEST(CurvesFan, RegionIsThePolygonOfCentreAndArc)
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

TEST(CurvesTriangle, CornersInAnyOrderGiveTheSameRegion)
{
    const Region a = TriangleRegion(8, 6, 0, 0, 8, 0, 0, 6);
    EXPECT_EQ(Picture(a), Picture(TriangleRegion(8, 6, 0, 6, 8, 0, 0, 0)));
    EXPECT_EQ(a.area(), 24); // half of 8 x 6, no centre on the hypotenuse
    EXPECT_TRUE(TriangleRegion(8, 6, 3, 3, 3, 3, 3, 3).isEmpty());
    EXPECT_TRUE(TriangleRegion(8, 6, 0, 6, 0, 0, 0, 6).isEmpty());

    Region two(8, 6);
    AddTriangle(two, 0, 0, 8, 0, 0, 6);
    AddTriangle(two, 8, 6, 8, 0, 0, 6);
    EXPECT_EQ(two.area(), 48); // the two halves of the rectangle share no pixel, miss none
}

TEST(CurvesTriangle, CornerTriangleMatchesTheGeneralPolygon)
{
    // The shred's fast right triangles must give exactly the pixels of the polygon scan,
    // including clipped ones, thin ones and legs of every parity.
    struct Case {
        int32_t left, top, across, down;
    };
    const Case cases[] = {
        {0, 0, 18, 12}, {3, 2, 7, 5},  {-9, -6, 18, 12}, {15, 14, 18, 12}, {2, 2, 1, 1},
        {2, 2, 1, 9},   {2, 2, 9, 1},  {5, 5, 0, 6},     {5, 5, 6, 0},     {-40, -30, 80, 60},
        {1, 0, 2, 19},  {0, 1, 23, 2}, {4, 3, 13, 13},   {30, 3, 4, 4},    {-5, 3, 4, 4},
    };
    for (const Case& c : cases) {
        Region fast(24, 20), general(24, 20);
        AddCornerTriangle(fast, c.left, c.top, c.across, c.down);
        AddTriangle(general, c.left, c.top, c.left + c.across, c.top, c.left, c.top + c.down);
        EXPECT_EQ(Picture(fast), Picture(general))
            << c.left << ", " << c.top << ", " << c.across << " x " << c.down;
    }
    // Every size of leg up to 40 x 40 at one place.
    for (int32_t a = 0; a <= 40; ++a)
        for (int32_t b = 0; b <= 40; ++b) {
            Region fast(48, 48), general(48, 48);
            AddCornerTriangle(fast, 3, 2, a, b);
            AddTriangle(general, 3, 2, 3 + a, 2, 3, 2 + b);
            ASSERT_EQ(Picture(fast), Picture(general)) << a << " x " << b;
        }
}
