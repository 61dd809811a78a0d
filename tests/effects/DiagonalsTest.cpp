// The diagonal reveals and sweeps, drawn through the table: what they show at the start and
// the end, their triangles half way, and tiny bitmaps.

#include "ShapeChecks.h"

#include <gtest/gtest.h>

using namespace testing_helpers;

TEST(Diagonals, TinyBitmapsAndLowStepsDrawOnlyImagePixels)
{
    ExpectTinyBitmapsDrawOnlyImagePixels({110, 111, 112, 113, 114, 115});
}

TEST(Diagonals, ProgressZeroShowsNothing)
{
    ExpectNothingAtZero({110, 111, 112, 113, 114, 115});
}

TEST(Diagonals, ProgressHundredCoversEveryOutputFrame)
{
    ExpectEveryFrameCoveredAtHundred({110, 111, 112, 113, 114, 115});
}

TEST(Diagonals, RevealsReachTheOtherDiagonalHalfWay)
{
    // At Progress 50 the legs are W and H: the triangle ends on the other diagonal, half the
    // bitmap. It covers the whole bitmap only at 100, when the legs are 2W and 2H.
    const double W = 720, H = 480;
    struct Case {
        int index;
        std::vector<P> half;
    };
    const Case cases[] = {
        {110, {{0, 0}, {W, 0}, {0, H}}},
        {111, {{W, 0}, {0, 0}, {W, H}}},
        {112, {{0, H}, {W, H}, {0, 0}}},
        {113, {{W, H}, {0, H}, {W, 0}}},
    };
    for (const Case& c : cases) {
        const Shown half = Draw(c.index, 720, 480, 50);
        ExpectShape(half, Convex(c.half), Describe(c.index, 720, 480, 50));
        EXPECT_NEAR(double(half.count()), W * H / 2, W);
        EXPECT_LT(Draw(c.index, 720, 480, 99).count(), 720 * 480)
            << Describe(c.index, 720, 480, 99);
        EXPECT_EQ(Draw(c.index, 720, 480, 100).count(), 720 * 480);
    }
}

TEST(Diagonals, SweepsHalfWay)
{
    // 720 x 480 at Progress 50: X = 360, Y = 240, centre (360, 240).
    ExpectShape(
        Draw(114, 720, 480, 50),
        Union({Convex({{0, 480}, {0, 0}, {360, 480}}), Convex({{720, 480}, {720, 0}, {360, 0}})}),
        "anticlockwise diagonal sweep: triangles on the left and right edges");
    ExpectShape(
        Draw(115, 720, 480, 50),
        Union({Convex({{720, 0}, {0, 0}, {720, 240}}), Convex({{720, 480}, {0, 480}, {0, 240}})}),
        "clockwise diagonal sweep: triangles on the top and bottom edges");
}
