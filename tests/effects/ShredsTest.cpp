#include "EffectChecks.h"

#include "effects/EffectTable.h"
#include "effects/Random.h"
#include "effects/shreds/ShredRegion.h"
#include "effects/shreds/SpeckleRegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace effects;
using effects::shreds::ShredMode;
using effects::shreds::ShredRegion;
using effects::shreds::SpeckleMode;
using effects::shreds::SpeckleRegion;
using testing_helpers::Numbered;
using testing_helpers::SeedAfter;

namespace {

// A plain pixel mask, filled rectangle by rectangle straight from the shapes' definitions
// (corners swapped into order, clipped to the area): the reference the regions must match.
struct Mask {
    int w, h;
    std::vector<char> cells;

    Mask(int width, int height)
        : w(width)
        , h(height)
        , cells(size_t(width) * height, 0)
    {
    }

    void fill(long l, long t, long r, long b)
    {
        if (l > r)
            std::swap(l, r);
        if (t > b)
            std::swap(t, b);
        for (long y = std::max(t, 0L); y < std::min(b, long(h)); ++y)
            for (long x = std::max(l, 0L); x < std::min(r, long(w)); ++x)
                cells[size_t(y) * w + x] = 1;
    }
    bool at(int x, int y) const { return cells[size_t(y) * w + x] != 0; }
};

// The first pixel where the region and the mask differ, or "" when they agree.
std::string FirstDifference(const Region& region, const Mask& mask)
{
    for (int y = 0; y < mask.h; ++y)
        for (int x = 0; x < mask.w; ++x)
            if (region.contains(x, y) != mask.at(x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") should be "
                    + (mask.at(x, y) ? "inside" : "outside");
    return "";
}

int32_t Draw(uint32_t n)
{
    return int32_t(Random(n));
}
long Half(long v)
{
    return v / 2;
}

// Shred bands drawn directly from the definition: h-bands stacked down, v-bands across.
Mask ReferenceShred(int xp, int yp, int w, int h, ShredMode hMode, ShredMode vMode)
{
    Mask mask(w, h);
    if (hMode != ShredMode::None) {
        const uint32_t c = xp < w ? uint32_t(w / 7) : 0;
        for (int t = 0; t < h; t += 5) {
            const int b = t + 5 + h % 5;
            if (hMode == ShredMode::FromEnd) {
                int r1 = Draw(c), r2 = Draw(c);
                mask.fill(w - xp + r1 - r2, t, w, b);
            } else if (hMode == ShredMode::FromStart) {
                int r1 = Draw(c), r2 = Draw(c);
                mask.fill(0, t, xp + r1 - r2, b);
            } else {
                int r1 = Draw(c), r2 = Draw(c), r3 = Draw(c), r4 = Draw(c);
                if (hMode == ShredMode::OutFromMiddle) {
                    mask.fill(Half(w - xp + r1 - r2), t, Half(w), b);
                    mask.fill(Half(w), t, Half(w + xp + r3 - r4), b);
                } else {
                    mask.fill(w - Half(xp + r1 - r2), t, w, b);
                    mask.fill(0, t, Half(xp + r3 - r4), b);
                }
            }
        }
    }
    if (vMode != ShredMode::None) {
        const uint32_t c = yp < h ? uint32_t(h / 7) : 0;
        for (int l = 0; l < w; l += 5) {
            const int r = l + 5 + w % 5;
            if (vMode == ShredMode::FromEnd) {
                int r1 = Draw(c), r2 = Draw(c);
                mask.fill(l, h - yp + r1 - r2, r, h);
            } else if (vMode == ShredMode::FromStart) {
                int r1 = Draw(c), r2 = Draw(c);
                mask.fill(l, 0, r, yp + r1 - r2);
            } else {
                int r1 = Draw(c), r2 = Draw(c), r3 = Draw(c), r4 = Draw(c);
                if (vMode == ShredMode::OutFromMiddle) {
                    mask.fill(l, Half(h - yp + r1 - r2), r, Half(h));
                    mask.fill(l, Half(h), r, Half(h + yp + r3 - r4));
                } else {
                    mask.fill(l, h - Half(yp + r1 - r2), r, h);
                    mask.fill(l, 0, r, Half(yp + r3 - r4));
                }
            }
        }
    }
    return mask;
}

// Speckle bands drawn directly from the definition, each band with its own solid part.
Mask ReferenceSpeckle(int xp, int yp, int w, int h, SpeckleMode hMode, SpeckleMode vMode)
{
    Mask mask(w, h);
    auto sizes = [](int reach, int along, int& s, int& n, int& m) {
        const int g = reach < along ? along / 10 : 0;
        s = std::max(g / 20, 2);
        n = g / s;
        m = 3 * g / s / 4;
    };
    auto shown = [](int k, int m, int draw) { return k <= m ? draw <= 1 : draw == 0; };
    int s, n, m;
    if (hMode != SpeckleMode::None) {
        sizes(xp, w, s, n, m);
        for (int t = 0; t < h; t += s / 2) {
            if (hMode == SpeckleMode::FromEnd)
                mask.fill(w - xp, t, w, t + s);
            else
                mask.fill(0, t, xp, t + s);
            for (int k = n; k >= 1; --k) {
                if (!shown(k, m, Draw(uint32_t(k))))
                    continue;
                if (hMode == SpeckleMode::FromEnd)
                    mask.fill(w - xp - k * s, t, w - xp - (k - 1) * s, t + s);
                else
                    mask.fill(xp + (k - 1) * s, t, xp + k * s, t + s);
            }
        }
    }
    if (vMode != SpeckleMode::None) {
        sizes(yp, h, s, n, m);
        for (int l = 0; l < w; l += s / 2) {
            if (vMode == SpeckleMode::FromEnd)
                mask.fill(l, h - yp, l + s, h);
            else
                mask.fill(l, 0, l + s, yp);
            for (int k = n; k >= 1; --k) {
                if (!shown(k, m, Draw(uint32_t(k))))
                    continue;
                if (vMode == SpeckleMode::FromEnd)
                    mask.fill(l, h - yp - k * s, l + s, h - yp - (k - 1) * s);
                else
                    mask.fill(l, yp + (k - 1) * s, l + s, yp + k * s);
            }
        }
    }
    return mask;
}

struct Size {
    int w, h;
};

// Odd sizes, sizes whose band thickness 5 + size mod 5 makes bands overlap, and the frames.
const Size kSizes[] = {{1, 1}, {2, 3}, {7, 1}, {23, 17}, {61, 47}, {352, 240}, {720, 576}};
const uint32_t kSeeds[] = {1u, 0x9e3779b9u};

// Every mode on each axis, each middle mode with both side modes and with itself.
const std::pair<ShredMode, ShredMode> kShredModes[] = {
    {ShredMode::FromEnd, ShredMode::InToMiddle},
    {ShredMode::FromStart, ShredMode::InToMiddle},
    {ShredMode::OutFromMiddle, ShredMode::OutFromMiddle},
    {ShredMode::InToMiddle, ShredMode::FromStart},
    {ShredMode::InToMiddle, ShredMode::FromEnd},
};

} // namespace

TEST(ShredRegion, MatchesEveryModeAndLeavesGeneratorAfterItsDraws)
{
    for (const Size& sz : kSizes)
        for (const auto& [hMode, vMode] : kShredModes)
            // A reach of 10 on 720 lets middle bands jitter across the middle line, their
            // corners then swapped (columns 360 to 404 for the left part).
            for (int reach : {0, std::min(10, sz.w), sz.w / 3, sz.w - 1, sz.w}) {
                for (uint32_t seed : kSeeds) {
                    SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h) + " modes "
                                 + std::to_string(int(hMode)) + ", " + std::to_string(int(vMode))
                                 + " reach " + std::to_string(reach));
                    const int yReach = reach * sz.h / std::max(sz.w, 1);
                    RandSeed = seed;
                    const Mask expected = ReferenceShred(reach, yReach, sz.w, sz.h, hMode, vMode);
                    const uint32_t expectedSeed = RandSeed;
                    RandSeed = seed;
                    const Region got = ShredRegion(reach, yReach, sz.w, sz.h, hMode, vMode);
                    EXPECT_EQ(RandSeed, expectedSeed);
                    EXPECT_EQ(FirstDifference(got, expected), "");
                }
            }
}

TEST(ShredRegion, DrawsTwoOrFourTimesPerBandEvenWithoutJitter)
{
    struct Case {
        int w, h, xp, yp;
        ShredMode hMode, vMode;
        long draws;
    };
    const Case cases[] = {
        {720, 480, 360, 0, ShredMode::FromEnd, ShredMode::None, 2 * 96}, // c = 102
        // Reach complete: c = 0, still drawn.
        {720, 480, 720, 0, ShredMode::FromEnd, ShredMode::None, 2 * 96},
        // Vertical bands only.
        {720, 576, 0, 576, ShredMode::None, ShredMode::OutFromMiddle, 4 * 144},
        {720, 576, 100, 80, ShredMode::InToMiddle, ShredMode::FromStart, 4 * 116 + 2 * 144},
        // c = 0 for both: Random(0) still advances.
        {6, 4, 3, 2, ShredMode::FromStart, ShredMode::FromEnd, 2 * 1 + 2 * 2},
        // c = 1: every draw is 0.
        {10, 10, 5, 0, ShredMode::FromEnd, ShredMode::None, 2 * 2},
    };
    for (const Case& c : cases) {
        RandSeed = 4242;
        ShredRegion(c.xp, c.yp, c.w, c.h, c.hMode, c.vMode);
        EXPECT_EQ(RandSeed, SeedAfter(4242, c.draws)) << c.w << "x" << c.h;
    }
}

TEST(ShredRegion, JitterZeroGivesStraightEdge)
{
    // 10 wide: c = 10 div 7 = 1, so r1 = r2 = 0 and every band stops exactly at the reach.
    RandSeed = 77;
    EXPECT_EQ(
        testing_helpers::Picture(ShredRegion(4, 0, 10, 6, ShredMode::FromEnd, ShredMode::None)),
        "......####\n"
        "......####\n"
        "......####\n"
        "......####\n"
        "......####\n"
        "......####\n");
    RandSeed = 77;
    EXPECT_EQ(
        testing_helpers::Picture(ShredRegion(0, 4, 6, 7, ShredMode::None, ShredMode::InToMiddle)),
        "######\n"
        "######\n"
        "......\n"
        "......\n"
        "......\n"
        "######\n"
        "######\n");
}

TEST(ShredRegion, FromRightHalfwayScattersEdgesAroundTheMiddle)
{
    // 720 x 480 at Progress 50: c = 102, 96 bands of 5 rows, each row one span to the right
    // edge, starting between columns 259 and 461, and not all at the same column.
    RandSeed = 2024;
    const Region region = ShredRegion(360, 0, 720, 480, ShredMode::FromEnd, ShredMode::None);
    int lowest = 720, highest = 0;
    for (int band = 0; band < 96; ++band) {
        const auto firstRow = region.rowSpans(band * 5);
        const std::vector<Span> first(firstRow.begin(), firstRow.end());
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].x1, 720);
        for (int y = band * 5 + 1; y < band * 5 + 5; ++y)
            EXPECT_EQ(std::vector<Span>(region.rowSpans(y).begin(), region.rowSpans(y).end()),
                      first)
                << "row " << y;
        lowest = std::min(lowest, first[0].x0);
        highest = std::max(highest, first[0].x0);
    }
    EXPECT_GE(lowest, 259);
    EXPECT_LE(highest, 461);
    EXPECT_LT(lowest, 340);
    EXPECT_GT(highest, 380);
}

TEST(SpeckleRegion, MatchesEveryModeAndLeavesGeneratorAfterItsDraws)
{
    const Size sizes[] = {{1, 1}, {2, 3}, {7, 1}, {61, 47}, {240, 180}, {720, 576}, {2000, 40}};
    for (const Size& sz : sizes)
        for (SpeckleMode mode : {SpeckleMode::FromEnd, SpeckleMode::FromStart})
            for (int reach : {0, sz.w / 4, sz.w - 1, sz.w}) {
                SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h) + " mode "
                             + std::to_string(int(mode)) + " reach " + std::to_string(reach));
                const int yReach = reach * sz.h / sz.w;
                for (auto [hMode, vMode] :
                     {std::pair{mode, SpeckleMode::None}, std::pair{SpeckleMode::None, mode}}) {
                    RandSeed = kSeeds[1];
                    const Mask expected = ReferenceSpeckle(reach, yReach, sz.w, sz.h, hMode, vMode);
                    const uint32_t expectedSeed = RandSeed;
                    RandSeed = kSeeds[1];
                    const Region got = SpeckleRegion(reach, yReach, sz.w, sz.h, hMode, vMode);
                    EXPECT_EQ(RandSeed, expectedSeed);
                    EXPECT_EQ(FirstDifference(got, expected), "");
                }
            }
}

TEST(SpeckleRegion, DrawsNPerBandWhateverIsShown)
{
    struct Case {
        int w, h, xp, yp;
        SpeckleMode hMode, vMode;
        long draws;
    };
    const Case cases[] = {
        // g 72, s 3, n 24, bands every row.
        {720, 480, 360, 240, SpeckleMode::FromEnd, SpeckleMode::None, 24L * 480},
        // g 48, s 2, n 24.
        {720, 480, 360, 240, SpeckleMode::None, SpeckleMode::FromStart, 24L * 720},
        // g 200, s 10, n 20, bands every 5 rows.
        {2000, 100, 1000, 50, SpeckleMode::FromStart, SpeckleMode::None, 20L * 20},
        // Complete: g 0, n 0.
        {720, 480, 720, 480, SpeckleMode::FromEnd, SpeckleMode::FromEnd, 0},
    };
    for (const Case& c : cases) {
        RandSeed = 99;
        SpeckleRegion(c.xp, c.yp, c.w, c.h, c.hMode, c.vMode);
        EXPECT_EQ(RandSeed, SeedAfter(99, c.draws)) << c.w << "x" << c.h;
    }
}

TEST(SpeckleRegion, StartShowsOnlySquaresNearTheEdge)
{
    // Progress 0 on 720 x 480 from the right: no solid part, squares within the 72-column
    // zone, and the two nearest positions (k = 1, 2: draws of Random(1), Random(2) are at
    // most 1) in every band, so columns 714 to 719 are covered on every row.
    RandSeed = 5;
    const Region region = SpeckleRegion(0, 0, 720, 480, SpeckleMode::FromEnd, SpeckleMode::None);
    for (int y = 0; y < 480; ++y) {
        const auto& spans = region.rowSpans(y);
        ASSERT_FALSE(spans.empty());
        EXPECT_GE(spans.front().x0, 720 - 72) << y;
        EXPECT_EQ(spans.back().x1, 720);
        EXPECT_LE(spans.back().x0, 714);
    }
    EXPECT_LT(region.area(), 480 * 72);
}

namespace {

// The mask a member's region builder gives for the reaches xp, yp on a w x h bitmap.
using Reference = std::function<Mask(int xp, int yp, int w, int h)>;

Reference Shred(ShredMode hMode, ShredMode vMode)
{
    return [=](int xp, int yp, int w, int h) { return ReferenceShred(xp, yp, w, h, hMode, vMode); };
}

Reference Speckle(SpeckleMode hMode, SpeckleMode vMode)
{
    return
        [=](int xp, int yp, int w, int h) { return ReferenceSpeckle(xp, yp, w, h, hMode, vMode); };
}

} // namespace

// Which builder and modes each member passes, as the effects table fixes them; every member
// passes both reaches, X and Y, and a direction without bands ignores its own.
struct RaggedCase {
    int index;
    Reference reference;
};

const RaggedCase kRagged[] = {
    {65, Shred(ShredMode::FromEnd, ShredMode::None)},
    {66, Shred(ShredMode::FromStart, ShredMode::None)},
    {67, Shred(ShredMode::OutFromMiddle, ShredMode::None)},
    {68, Shred(ShredMode::InToMiddle, ShredMode::None)},
    {76, Shred(ShredMode::None, ShredMode::FromEnd)},
    {77, Shred(ShredMode::None, ShredMode::FromStart)},
    {78, Shred(ShredMode::None, ShredMode::OutFromMiddle)},
    {79, Shred(ShredMode::None, ShredMode::InToMiddle)},
    {100, Shred(ShredMode::FromEnd, ShredMode::FromEnd)},
    {101, Shred(ShredMode::FromEnd, ShredMode::FromStart)},
    {102, Shred(ShredMode::FromStart, ShredMode::FromEnd)},
    {103, Shred(ShredMode::FromStart, ShredMode::FromStart)},
    {104, Shred(ShredMode::FromEnd, ShredMode::OutFromMiddle)},
    {105, Shred(ShredMode::FromStart, ShredMode::OutFromMiddle)},
    {106, Shred(ShredMode::OutFromMiddle, ShredMode::FromEnd)},
    {107, Shred(ShredMode::OutFromMiddle, ShredMode::FromStart)},
    {108, Shred(ShredMode::OutFromMiddle, ShredMode::OutFromMiddle)},
    {109, Shred(ShredMode::InToMiddle, ShredMode::InToMiddle)},
    {123, Speckle(SpeckleMode::FromEnd, SpeckleMode::None)},
    {124, Speckle(SpeckleMode::FromStart, SpeckleMode::None)},
    {125, Speckle(SpeckleMode::None, SpeckleMode::FromEnd)},
    {126, Speckle(SpeckleMode::None, SpeckleMode::FromStart)},
};

void PrintTo(const RaggedCase& c, std::ostream* os)
{
    *os << "effect " << c.index;
}

class RaggedEffect : public testing::TestWithParam<RaggedCase> { };

TEST_P(RaggedEffect, DrawsTheImageThroughItsRegion)
{
    const RaggedCase c = GetParam();
    const Size sizes[] = {{1, 1}, {2, 3}, {7, 1}, {1, 7}, {61, 47}, {120, 160}, {720, 480}};
    for (const Size sz : sizes)
        for (int progress : {0, 1, 30, 50, 99, 100}) {
            SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h) + " progress "
                         + std::to_string(progress));
            const ProgressExtents e = ComputeProgressExtents({0, 0, sz.w, sz.h}, 10, progress);
            RandSeed = 31337;
            const Mask mask = c.reference(e.X, e.Y, sz.w, sz.h);
            const uint32_t expectedSeed = RandSeed;

            FrameBitmap display = Numbered(sz.w, sz.h, 1);
            const FrameBitmap before = display, image = Numbered(sz.w, sz.h, 2);
            RandSeed = 31337;
            EffectTable[c.index].Proc(display, image, {0, 0, sz.w, sz.h}, 10, progress);
            EXPECT_EQ(RandSeed, expectedSeed);
            for (int y = 0; y < sz.h; ++y)
                for (int x = 0; x < sz.w; ++x)
                    ASSERT_EQ(display.pixel(x, y), (mask.at(x, y) ? image : before).pixel(x, y))
                        << "pixel " << x << "," << y;
        }
}

TEST_P(RaggedEffect, CompleteAtHundredAndDifferentFromCallToCall)
{
    const RaggedCase c = GetParam();
    const FrameBitmap image = Numbered(352, 240, 2);
    FrameBitmap display = Numbered(352, 240, 1);
    EffectTable[c.index].Proc(display, image, {0, 0, 352, 240}, 10, 100);
    EXPECT_TRUE(display == image);

    // The generator is not reseeded: two calls in a row draw different edges.
    FrameBitmap first = Numbered(352, 240, 1), second = first;
    RandSeed = 8;
    EffectTable[c.index].Proc(first, image, {0, 0, 352, 240}, 10, 40);
    EffectTable[c.index].Proc(second, image, {0, 0, 352, 240}, 10, 40);
    EXPECT_FALSE(first == second);
}

TEST(ShredEffect, InToTheMiddleLeavesTheMiddleLineOfAnOddSize)
{
    // In to the middle, the two halves reach W - W div 2 and W div 2: for an odd width the
    // middle column is never covered, even at Progress 100 (likewise the middle row for an
    // odd height). Frames have even sizes, so no conversion meets it.
    FrameBitmap display = Numbered(7, 4, 1);
    const FrameBitmap image = Numbered(7, 4, 2);
    EffectTable[68].Proc(display, image, {0, 0, 7, 4}, 10, 100);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(display.pixel(x, y) == image.pixel(x, y), x != 3) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(AllMembers, RaggedEffect, testing::ValuesIn(kRagged),
                         [](const testing::TestParamInfo<RaggedCase>& p) {
                             return "Effect" + std::to_string(p.param.index);
                         });
