/*
 * Checks the blind effects 136 to 141. Each kBlinds row gives an effect, size, Step, Progress and
 * a predicate for the pixels that must show the Image. CheckShown then draws from one numbered
 * picture to another and reports the first pixel taken from the wrong source. A second test runs
 * the same effects on tiny sizes and extreme Steps.
 */
#include "EffectChecks.h"

#include <gtest/gtest.h>

using namespace testing_helpers;

class BlindsCoverage : public testing::TestWithParam<CoverageCase> { };

TEST_P(BlindsCoverage, ShowsExactlyThePattern)
{
    const CoverageCase& c = GetParam();
    // An empty string means every pixel matched. Otherwise the string names the first wrong pixel
    // in row order, and what tells which row failed.
    EXPECT_EQ(CheckShown(c.index, c.w, c.h, c.step, c.progress, c.shown), "") << c.what;
}

// 720 x 480 with Step 10: S = 80. 720 x 576: S = 80 as well.
const CoverageCase kBlinds[] = {
    {136, 720, 480, 10, 50, [](int x, int) { return x % 9 < 4; }, "blind vertically: P 9, slats 4"},
    {136, 100, 50, 10, 70, [](int x, int) { return x % 9 < 6; }, "blind vertically: last slat cut"},
    {136, 480, 720, 10, 50, [](int x, int) { return x % 6 < 3; }, "blind vertically, portrait"},
    {136, 720, 480, 10, 100, All, "blind vertically complete"},
    {137, 720, 576, 10, 50, [](int, int y) { return y % 7 < 3; }, "blind horizontally: P 7"},
    {137, 720, 576, 10, 100, All, "blind horizontally complete"},
    {138, 720, 480, 10, 25, [](int x, int) { return x % 180 < 45; }, "uneven from left: 45 of 180"},
    {139, 720, 480, 10, 25, [](int x, int) { return (719 - x) % 180 < 45; }, "uneven from right"},
    {139, 700, 480, 10, 30, [](int x, int) { return (699 - x) % 210 < 63; }, "from right, 210"},
    {140, 720, 480, 10, 25, [](int, int y) { return y % 120 < 30; }, "uneven from top"},
    {141, 720, 480, 10, 25, [](int, int y) { return (479 - y) % 120 < 30; }, "uneven from bottom"},
    {138, 720, 480, 10, 0, None, "uneven from left at 0"},
    {139, 720, 480, 10, 0, None, "uneven from right at 0"},
    {140, 720, 480, 10, 0, None, "uneven from top at 0"},
    {141, 720, 480, 10, 0, None, "uneven from bottom at 0"},
    {138, 720, 480, 10, 100, All, "uneven from left complete"},
    {139, 720, 480, 10, 100, All, "uneven from right complete"},
    {140, 720, 480, 10, 100, All, "uneven from top complete"},
    {141, 720, 480, 10, 100, All, "uneven from bottom complete"},
};

// Runs one test per kBlinds row. The uneven predicates show Progress percent of each period: 45 of
// 180 is 25 at Progress 25, and 63 of 210 is 30 at Progress 30.
INSTANTIATE_TEST_SUITE_P(Patterns, BlindsCoverage, testing::ValuesIn(kBlinds));

TEST(Blinds, TinyBitmapsAndAnyStepEndOnTheImage)
{
    ExpectTinyBitmapsEndOnTheImage({136, 137, 138, 139, 140, 141});
}
