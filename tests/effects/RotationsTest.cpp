// The rotating shapes, drawn through the table, and the rotation of their corners.

#include "ShapeChecks.h"

#include "effects/rotations/RotatePoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace effects;
using namespace effects::rotations;
using namespace testing_helpers;

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

} // namespace

TEST(Rotations, TinyBitmapsAndLowStepsDrawOnlyImagePixels)
{
    ExpectTinyBitmapsDrawOnlyImagePixels({149, 150});
}

TEST(Rotations, ProgressZeroShowsNothing)
{
    ExpectNothingAtZero({149, 150});
}

TEST(Rotations, ProgressHundredCoversEveryOutputFrame)
{
    ExpectEveryFrameCoveredAtHundred({149, 150});
}

TEST(Rotations, ShapesTurnAboutTheCentre)
{
    // 720 x 480. At Progress 25 (a quarter turn) X = 180, Y = 120: the rectangle of half sizes
    // 90 x 60 stands upright, 60 x 90; the star's tips (360 and 240 from the centre) swap axes.
    ExpectShape(Draw(149, 720, 480, 25), Convex({{300, 150}, {420, 150}, {420, 330}, {300, 330}}),
                Describe(149, 720, 480, 25));
    // A tenth of a turn at Progress 10 (X = 72, Y = 48): clockwise by 36 degrees, the corner
    // (36, -24) from the centre swings down to (43.2, 1.7) and (-36, -24) up to (-15.0, -40.6),
    // rounded to whole pixels.
    ExpectShape(Draw(149, 720, 480, 10), Convex({{345, 199}, {403, 242}, {375, 281}, {317, 238}}),
                Describe(149, 720, 480, 10));
    // Half a turn at Progress 50: X = 360, Y = 240, the rectangle 360 x 240 back on its axes.
    ExpectShape(Draw(149, 720, 480, 50), Convex({{180, 120}, {540, 120}, {540, 360}, {180, 360}}),
                Describe(149, 720, 480, 50));
    ExpectShape(Draw(150, 720, 480, 25),
                Union({Convex({{300, 150}, {420, 150}, {420, 330}, {300, 330}}),
                       Convex({{360, -120}, {420, 150}, {300, 150}}),
                       Convex({{600, 240}, {420, 330}, {420, 150}}),
                       Convex({{360, 600}, {300, 330}, {420, 330}}),
                       Convex({{120, 240}, {300, 150}, {300, 330}})}),
                Describe(150, 720, 480, 25));
}

TEST(Rotations, OddSizesEndOnePixelShort)
{
    // The centre and the halves are rounded down, so on 241 x 181 the rotating rectangle ends
    // one pixel short, as (0, 0, 240, 180).
    const Shown rect = Draw(149, 241, 181, 100);
    ExpectShape(rect, Convex({{0, 0}, {240, 0}, {240, 180}, {0, 180}}),
                Describe(149, 241, 181, 100));
}

TEST(RotatePoints, TurnsClockwiseOnTheScreen)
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

TEST(RotatePoints, ExactHalvesInExtendedPrecisionGoToEven)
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
