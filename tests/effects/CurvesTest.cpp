// The curved and circular reveals, drawn through the table: what they show at the start and
// the end, their shapes half way, and tiny bitmaps.

#include "ShapeChecks.h"

#include <gtest/gtest.h>

using namespace testing_helpers;

TEST(Curves, TinyBitmapsAndLowStepsDrawOnlyImagePixels)
{
    ExpectTinyBitmapsDrawOnlyImagePixels({58, 59, 69, 70, 80, 81, 82, 83, 84, 85});
}

TEST(Curves, ProgressZeroShowsNothing)
{
    ExpectNothingAtZero({58, 59, 69, 70, 80, 81, 82, 83, 84, 85});
}

TEST(Curves, ProgressHundredCoversEveryOutputFrame)
{
    ExpectEveryFrameCoveredAtHundred({58, 59, 69, 70, 80, 81, 82, 83, 84, 85});
}

TEST(Curves, CurvedRevealsHalfWayShowTheirEllipses)
{
    // 720 x 480 at Progress 50: X = 360, Y = 240. Each reveal is a rounded rectangle whose
    // curved end or corner now sits on the bitmap; the numbers are its centre, half sizes and
    // corner radii.
    struct Case {
        int index;
        double cx, cy, hx, hy, a, b;
    };
    const Case cases[] = {
        // Side reveals: half ellipses across the whole height (245 = (480 + 10) / 2) or the
        // whole width (365 = (720 + 10) / 2), bulging in the direction of travel.
        {58, -360, 240, 1080, 245, 720, 245},
        {59, 1080, 240, 1080, 245, 720, 245},
        {69, 360, -240, 365, 720, 365, 480},
        {70, 360, 720, 365, 720, 365, 480},
        // Corner reveals: a quarter ellipse of radii W and H centred on the near corner...
        {80, -360, -240, 1080, 720, 720, 480},
        {81, 1080, -240, 1080, 720, 720, 480},
        {82, -360, 720, 1080, 720, 720, 480},
        // ...but from the bottom right a circle of radius H, centred at (480, 480).
        {83, 1080, 720, 1080, 720, 480, 480},
        // From the centre: the whole bitmap with corners of nine tenths of its size.
        {84, 360, 240, 360, 240, 324, 216},
    };
    for (const Case& c : cases)
        ExpectShape(Draw(c.index, 720, 480, 50), Rounded(c.cx, c.cy, c.hx, c.hy, c.a, c.b),
                    Describe(c.index, 720, 480, 50));
}

TEST(Curves, CornerRevealMovesItsEllipseWithProgress)
{
    // "Curved reveal from top left" on 720 x 480 at Progress 25: X = 180, Y = 120, the corner
    // ellipse centred at (2X - W, 2Y - H) = (-360, -240), so the top-left quarter of the
    // ellipse of radii 720, 480 around that point.
    ExpectShape(Draw(80, 720, 480, 25), Rounded(-720, -480, 1080, 720, 720, 480),
                Describe(80, 720, 480, 25));
}

TEST(Curves, CircularRevealsToAndFromCentreAreComplements)
{
    // On 720 x 480 the shape of "to centre" at Progress p is the shape of "from centre" at
    // 100 - p, and it shows the Image outside that shape: together they show each pixel once.
    // (Up to Progress 32 the shape still holds the whole bitmap, and "to centre" shows
    // nothing.)
    for (int p : {10, 33, 50, 75, 90}) {
        const Shown from = Draw(84, 720, 480, 100 - p);
        const Shown to = Draw(85, 720, 480, p);
        int64_t both = 0, neither = 0;
        for (size_t i = 0; i < from.px.size(); ++i) {
            both += from.px[i] && to.px[i];
            neither += !from.px[i] && !to.px[i];
        }
        EXPECT_EQ(both, 0) << "progress " << p;
        EXPECT_EQ(neither, 0) << "progress " << p;
    }
    EXPECT_EQ(Draw(85, 720, 480, 32).count(), 0);
    EXPECT_GT(Draw(85, 720, 480, 33).count(), 0);
}

TEST(Curves, OddSizesEndOnTheRoundedDownCentre)
{
    // The centre and the halves are rounded down, so on 241 x 181 the shape of "to centre"
    // ends as the single centre pixel (120, 90), which keeps the outgoing picture.
    const Shown circle = Draw(85, 241, 181, 100);
    EXPECT_EQ(circle.count(), 241 * 181 - 1);
    EXPECT_FALSE(circle.at(120, 90));
}
