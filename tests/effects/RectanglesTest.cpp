/*
 * Tests the rectangle-band effects 145 to 148 and the random squares effect 127, each applied to
 * numbered bitmaps through the effect table. A table of cases checks which pixels show the Image
 * at Progress 0, part way and 100. The random squares tests check three things: the squares depend
 * only on the bitmap size and not on the generator's prior state, they match a draw-by-draw
 * reconstruction, and a square once shown stays shown as Progress rises.
 */
#include "EffectChecks.h"

#include "effects/EffectTable.h"
#include "effects/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace effects;
using namespace testing_helpers;

// Each parameter names an effect index, a bitmap size, a Step, a Progress and a predicate for the
// pixels that must show the Image.
class RectanglesCoverage : public testing::TestWithParam<CoverageCase> { };

TEST_P(RectanglesCoverage, ShowsExactlyThePattern)
{
    const CoverageCase& c = GetParam();
    // CheckShown gives an empty string when the shown pixels match the predicate exactly,
    // otherwise a description of the mismatch, labelled here with the case's name.
    EXPECT_EQ(CheckShown(c.index, c.w, c.h, c.step, c.progress, c.shown), "") << c.what;
}

// 720 x 480 with Step 10: S = 80. 720 x 576: S = 80 as well.
const CoverageCase kRectangles[] = {
    // Rectangle patterns, 720 x 480 at 50: bands 2 thick every 6 rows (every 9 columns, 4
    // thick), slats of the uneven blinds 180 of 360 (120 of 240).
    {145, 720, 480, 10, 50, [](int x, int y) { return y % 6 / 2 == 1 || x % 360 < 180; },
     "rectangles from left"},
    {146, 720, 480, 10, 50, [](int x, int y) { return y % 6 / 2 == 1 || (719 - x) % 360 < 180; },
     "rectangles from right"},
    {147, 720, 480, 10, 50, [](int x, int y) { return (x % 9 >= 2 && x % 9 < 6) || y % 240 < 120; },
     "rectangles from up"},
    {148, 720, 480, 10, 50,
     [](int x, int y) { return (x % 9 >= 2 && x % 9 < 6) || (479 - y) % 240 < 120; },
     "rectangles from bottom"},
    {145, 720, 576, 10, 80, [](int x, int y) { return (y % 7 >= 1 && y % 7 < 5) || x % 576 < 460; },
     "rectangles from left, 720 x 576 at 80"},
    {145, 720, 480, 10, 0, None, "rectangles from left at 0"},
    {146, 720, 480, 10, 0, None, "rectangles from right at 0"},
    {147, 720, 480, 10, 0, None, "rectangles from up at 0"},
    {148, 720, 480, 10, 0, None, "rectangles from bottom at 0"},
    {145, 720, 480, 10, 100, All, "rectangles from left complete"},
    {146, 720, 480, 10, 100, All, "rectangles from right complete"},
    {147, 720, 480, 10, 100, All, "rectangles from up complete"},
    {148, 720, 480, 10, 100, All, "rectangles from bottom complete"},
    {127, 720, 480, 10, 0, None, "random squares at 0"},
    {127, 720, 576, 10, 100, All, "random squares complete"},
};

INSTANTIATE_TEST_SUITE_P(Patterns, RectanglesCoverage, testing::ValuesIn(kRectangles));

TEST(RandomSquares, SameSquaresForTheSizeWhateverTheGeneratorHeld)
{
    struct Case {
        int w, h;
        long draws;
    };
    // s = S div 2: 40 for 720 x 576 (18 x 15 nodes), 5 for 100 x 75 (S 11; 20 x 15 nodes),
    // 1 for 7 x 1 (S 1 is kept).
    const Case cases[] = {{720, 576, 18 * 15}, {100, 75, 20 * 15}, {7, 1, 7}};
    for (const Case& c : cases) {
        FrameBitmap first = Numbered(c.w, c.h, 1), second = first;
        const FrameBitmap image = Numbered(c.w, c.h, 2);
        RandSeed = 1;
        EffectTable[127].Proc(first, image, {0, 0, c.w, c.h}, 10, 45);
        // The seed is left where w x h would reach after one draw per node, so the effect restarts
        // the generator from the area rather than from whatever it held.
        EXPECT_EQ(RandSeed, SeedAfter(uint32_t(c.w * c.h), c.draws)) << c.w << "x" << c.h;
        // A different starting seed must give an identical result, proving the earlier state is
        // ignored.
        RandSeed = 0xdeadbeef;
        EffectTable[127].Proc(second, image, {0, 0, c.w, c.h}, 10, 45);
        EXPECT_TRUE(first == second) << c.w << "x" << c.h;
    }
}

TEST(RandomSquares, SquaresFromTheSeededSequence)
{
    // 90 x 60, Step 10: S = 10, s = 5; square (x - 5, y - 5, x + 5, y + 5) at each node whose
    // draw from the seed 5400 is below the progress, columns of nodes first.
    for (int progress : {15, 40, 85}) {
        std::vector<char> mask(90 * 60, 0);
        RandSeed = 90 * 60;
        // Nodes are visited column by column, x outer and y inner, because each node consumes the
        // next draw; swapping the loops would pair draws with the wrong nodes.
        for (int x = 0; x < 90; x += 5)
            for (int y = 0; y < 60; y += 5)
                if (int(Random(100)) < progress)
                    for (int py = std::max(y - 5, 0); py < std::min(y + 5, 60); ++py)
                        for (int px = std::max(x - 5, 0); px < std::min(x + 5, 90); ++px)
                            mask[size_t(py) * 90 + px] = 1;
        // At every Progress the effect must show exactly the union of the reconstructed squares,
        // clipped to the bitmap.
        EXPECT_EQ(CheckShown(127, 90, 60, 10, progress,
                             [&](int x, int y) { return mask[size_t(y) * 90 + x] != 0; }),
                  "")
            << progress;
    }
}

TEST(RandomSquares, ASquareOnceShownStaysShown)
{
    const FrameBitmap image = Numbered(352, 240, 2);
    FrameBitmap earlier = Numbered(352, 240, 1), later = earlier;
    // Both calls start from the same generator state left by the previous call, not reseeded here;
    // the check relies on the effect reseeding itself.
    EffectTable[127].Proc(earlier, image, {0, 0, 352, 240}, 10, 30);
    EffectTable[127].Proc(later, image, {0, 0, 352, 240}, 10, 60);
    int shownEarlier = 0, shownLater = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 352; ++x) {
            const bool a = earlier.pixel(x, y) == image.pixel(x, y);
            const bool b = later.pixel(x, y) == image.pixel(x, y);
            shownEarlier += a;
            shownLater += b;
            // A pixel showing the Image at 30 must still show it at 60; the first exception stops
            // the loop.
            ASSERT_TRUE(!a || b) << At(x, y);
        }
    EXPECT_GT(shownEarlier, 0);
    // Requiring more pixels at 60 than at 30, and some at 30, rules out both an empty and an
    // unchanging result.
    EXPECT_GT(shownLater, shownEarlier);
}

TEST(Rectangles, TinyBitmapsAndAnyStepEndOnTheImage)
{
    // Covers all five members on the tiny sizes and Steps the shared helper tries.
    ExpectTinyBitmapsEndOnTheImage({127, 145, 146, 147, 148});
}
