// The rectangular and triangular shreds: shapes about the nodes of a grid.

#include "EffectChecks.h"
#include "ShapeChecks.h"

#include "effects/ClipAndDraw.h"
#include "effects/Triangles.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_helpers;

class RectangularShredCoverage : public testing::TestWithParam<CoverageCase> { };

TEST_P(RectangularShredCoverage, ShowsExactlyThePattern)
{
    const CoverageCase& c = GetParam();
    EXPECT_EQ(CheckShown(c.index, c.w, c.h, c.step, c.progress, c.shown), "") << c.what;
}

// 720 x 480 and 720 x 576 with Step 10: S = 80.
const CoverageCase kRectangularShred[] = {
    // Rectangular shred, 720 x 480 at 50: X3 4, Y3 3 about nodes every 18 and 12 pixels.
    {142, 720, 480, 10, 50, [](int x, int y) { return (x + 4) % 18 < 8 && (y + 3) % 12 < 6; },
     "rectangular shred halfway"},
    {142, 720, 480, 10, 0, None, "rectangular shred at 0"},
    {142, 720, 480, 10, 100, All, "rectangular shred tiles 720 x 480"},
    {142, 720, 576, 10, 100, [](int, int y) { return y < 567; }, "rows 567 to 575 stay uncovered"},
};

INSTANTIATE_TEST_SUITE_P(Patterns, RectangularShredCoverage, testing::ValuesIn(kRectangularShred));

TEST(RectangularShred, TinyBitmapsAndAnyStepNeitherCrashNorLoop)
{
    // The grid may leave strips uncovered, so the end is not checked here.
    ExpectTinyBitmapsEndOnTheImage({142}, false);
}

TEST(TriangularShred, TinyBitmapsAndLowStepsDrawOnlyImagePixels)
{
    ExpectTinyBitmapsDrawOnlyImagePixels({117});
}

TEST(TriangularShred, ProgressZeroShowsNothing)
{
    ExpectNothingAtZero({117});
}

TEST(TriangularShred, HalfWayTilesEveryCell)
{
    // 720 x 480, Step 10: S = 80, grid step 40, cells 18 x 12; at Progress 50 each node's
    // triangle has legs 18 across and 12 down from (18d - 9, 12c - 6) and fills half a cell.
    const Shown s = Draw(117, 720, 480, 50);
    const int rowLengths[12] = {17, 16, 14, 13, 11, 10, 8, 7, 5, 4, 2, 1};
    int wrong = 0;
    for (int c = 1; c < 40; ++c)
        for (int d = 1; d < 40; ++d)
            for (int j = 0; j < 12; ++j)
                for (int i = 0; i < 18; ++i)
                    wrong += s.at(18 * d - 9 + i, 12 * c - 6 + j) != (i < rowLengths[j]);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(s.foreign, 0);
}

TEST(TriangularShred, LeavesStripsBeyondItsGrid)
{
    // At the end each node's triangle fills the cell above and left of it; the grid reaches
    // S2 x W2 across and S2 x H2 down, and the strip beyond is only partly covered.
    struct Case {
        int w, h, gridW, gridH;
    };
    const Case cases[] = {
        {720, 480, 720, 480}, // 40 x 18, 40 x 12: complete
        {480, 576, 480, 576}, // 32 x 15, 32 x 18: complete
        {720, 576, 720, 560}, // 40 x 14 = 560: 16 rows left at the bottom
        {352, 240, 342, 228}, // S = 39, S2 = 19: 19 x 18, 19 x 12
    };
    for (const Case& c : cases) {
        const Shown s = Draw(117, c.w, c.h, 100);
        int64_t insideMissing = 0, outsideShown = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                if (x < c.gridW && y < c.gridH)
                    insideMissing += !s.at(x, y);
                else
                    outsideShown += s.at(x, y);
            }
        const std::string what = Describe(117, c.w, c.h, 100);
        EXPECT_EQ(insideMissing, 0) << what;
        const int64_t strip = int64_t(c.w) * c.h - int64_t(c.gridW) * c.gridH;
        if (strip > 0) {
            EXPECT_GT(outsideShown, 0) << what;
            EXPECT_LT(outsideShown, strip) << what;
        }
    }
    // 720 x 576: the last grid row's triangles reach down to 560 + 14 = 574 at most.
    const Shown s = Draw(117, 720, 576, 100);
    for (int x = 0; x < 720; ++x)
        ASSERT_FALSE(s.at(x, 574) || s.at(x, 575)) << x;
}

TEST(TriangularShred, DrawsTheUnionOfItsNodesTriangles)
{
    // The effect draws row by row; the union of one corner triangle per grid node, built as a
    // region, must give the same pixels, also where the grid's cells are 0 pixels high (a
    // frame lower than S2) or across (narrower than S2), at HD and at Steps far from 10.
    const int sizes[][2] = {{1920, 1080}, {37, 23}, {23, 37}, {1000, 7}, {7, 1000}};
    for (const auto& size : sizes)
        for (int step : {1, 10, 37, 100})
            for (int progress : {1, 33, 50, 99}) { // at 100 frames over 720 x 576 end on the Image
                const int w = size[0], h = size[1];
                const effects::ProgressExtents e
                    = effects::ComputeProgressExtents({0, 0, w, h}, step, progress);
                const int32_t s2 = e.S > 1 ? e.S / 2 : e.S;
                if (s2 <= 0)
                    continue; // the plain cut, checked with the tiny bitmaps
                const int32_t x2 = e.X / s2, y2 = e.Y / s2, w2 = e.W / s2, h2 = e.H / s2;
                effects::Region region(w, h);
                for (int32_t c = 0; c <= s2; ++c)
                    for (int32_t d = 0; d <= s2; ++d)
                        effects::AddCornerTriangle(region, d * w2 - x2, c * h2 - y2, 2 * x2,
                                                   2 * y2);
                const effects::FrameBitmap start = Numbered(w, h, 1), image = Numbered(w, h, 2);
                effects::FrameBitmap expected = start;
                effects::ClipAndDraw(expected, image, region);
                EXPECT_TRUE(RunEffect(117, start, image, progress, step) == expected)
                    << w << "x" << h << " step " << step << " progress " << progress;
            }
}
