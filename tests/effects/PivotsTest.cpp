#include "TestBitmaps.h"

#include "effects/EffectTable.h"
#include "effects/Random.h"
#include "effects/pivots/RotateBitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace effects;
using effects::blinds::FixedTurn;
using effects::blinds::PivotTurn;
using effects::blinds::RotateBitmap;
using testing_helpers::Numbered;

namespace {

// Pixels with all four bytes scrambled, the fourth one included.
FrameBitmap Scrambled(int w, int h, uint32_t salt)
{
    FrameBitmap b(w, h);
    uint32_t v = salt * 2654435761u + 12345u;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            v = v * 1664525u + 1013904223u;
            b.row(y)[x] = v ^ (v >> 13);
        }
    return b;
}

std::string At(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Runs effect `index` from a Display of Numbered(.., 1) to an Image of Numbered(.., 2), which
// differ in every pixel, and checks that exactly the pixels `shown` says take the Image and
// all others keep their value. Returns the first wrong pixel, or "".
std::string CheckShown(int index, int w, int h, int step, int progress,
                       const std::function<bool(int, int)>& shown)
{
    FrameBitmap display = Numbered(w, h, 1);
    const FrameBitmap before = display, image = Numbered(w, h, 2);
    EffectTable[index].Proc(display, image, {0, 0, w, h}, step, progress);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool want = shown(x, y);
            if (display.pixel(x, y) != (want ? image : before).pixel(x, y))
                return "pixel " + At(x, y) + (want ? " should show the Image" : " should be kept");
        }
    return "";
}

bool All(int, int)
{
    return true;
}
bool None(int, int)
{
    return false;
}

// The inverse rotation evaluated pixel by pixel exactly as written: 32-bit two's-complement
// products and sums (computed on uint32_t, as the hardware wraps them) and an arithmetic
// shift, then the bounds test.
FrameBitmap SlowRotate(const FrameBitmap& display, const FrameBitmap& image, int32_t cx, int32_t cy,
                       FixedTurn t)
{
    FrameBitmap out = display;
    const int w = image.width(), h = image.height();
    for (int row = h - 1; row >= 0; --row)
        for (int col = w - 1; col >= 0; --col) {
            const uint32_t dx = uint32_t(col - cx), dy = uint32_t(row - cy);
            const uint32_t a = dx * uint32_t(t.Cs) - dy * uint32_t(t.Sn);
            const uint32_t b = dx * uint32_t(t.Sn) + dy * uint32_t(t.Cs);
            const int32_t sx = cx + (int32_t(a) >> 16);
            const int32_t sy = cy + (int32_t(b) >> 16);
            if (sx >= 0 && sx < w && sy >= 0 && sy < h)
                out.setPixel(col, row, image.pixel(sx, sy));
        }
    return out;
}

std::string FirstDifference(const FrameBitmap& got, const FrameBitmap& want)
{
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y))
                return "pixel " + At(x, y);
    return "";
}

struct Pivot {
    int index;
    bool right, bottom; // pivot on the right / bottom edge rather than one pixel outside
};
const Pivot kPivots[]
    = {{119, false, false}, {120, false, true}, {121, true, false}, {122, true, true}};

// The generator state after n more draws from seed.
uint32_t SeedAfter(uint32_t seed, long n)
{
    const uint32_t saved = RandSeed;
    RandSeed = seed;
    for (long i = 0; i < n; ++i)
        Random(0);
    const uint32_t after = RandSeed;
    RandSeed = saved;
    return after;
}

} // namespace

TEST(Fade, HalfwayFromBlackToWhiteIs127AndTheFourthByteStays)
{
    FrameBitmap display(3, 2, 0xAB000000u);
    const FrameBitmap image(3, 2, 0x12FFFFFFu);
    EffectTable[118].Proc(display, image, {0, 0, 3, 2}, 10, 50);
    EXPECT_TRUE(display == FrameBitmap(3, 2, 0xAB7F7F7Fu));
}

TEST(Fade, EveryColourByteIsTheIntegerBlend)
{
    // Widths that leave every remainder after whole vectors.
    for (int w : {1, 2, 3, 5, 7, 8, 9, 17, 33, 720})
        for (int progress : {0, 1, 33, 50, 67, 99, 100}) {
            const int h = w == 720 ? 4 : 3;
            const FrameBitmap before = Scrambled(w, h, uint32_t(w));
            const FrameBitmap image = Scrambled(w, h, uint32_t(w + 1000));
            FrameBitmap display = before;
            EffectTable[118].Proc(display, image, {0, 0, w, h}, 10, progress);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    uint32_t want = before.pixel(x, y) & 0xFF000000u;
                    for (int shift : {0, 8, 16}) {
                        const uint32_t d = (before.pixel(x, y) >> shift) & 0xFF;
                        const uint32_t i = (image.pixel(x, y) >> shift) & 0xFF;
                        want |= ((d * (100 - progress) + i * progress) / 100) << shift;
                    }
                    ASSERT_EQ(display.pixel(x, y), want)
                        << w << " wide, progress " << progress << ", pixel " << At(x, y);
                }
            if (progress == 0) {
                EXPECT_TRUE(display == before);
            }
        }
}

TEST(Fade, EveryPairOfBytesAtEveryProgress)
{
    // Display bytes x (and a marked fourth byte), Image bytes y: all 65536 pairs, the three
    // colour bytes differing so that a swapped channel shows.
    FrameBitmap before(256, 256), image(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            before.setPixel(x, y,
                            0xA5000000u | uint32_t(x) << 16 | uint32_t(255 - x) << 8 | uint32_t(x));
            image.setPixel(x, y,
                           0x3C000000u | uint32_t(y) << 16 | uint32_t(y) << 8 | uint32_t(255 - y));
        }
    for (int progress = 0; progress <= 100; ++progress) {
        FrameBitmap display = before;
        EffectTable[118].Proc(display, image, {0, 0, 256, 256}, 10, progress);
        auto mix = [progress](int d, int i) {
            return uint32_t((d * (100 - progress) + i * progress) / 100);
        };
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const uint32_t want
                    = 0xA5000000u | mix(x, y) << 16 | mix(255 - x, y) << 8 | mix(x, 255 - y);
                ASSERT_EQ(display.pixel(x, y), want) << "progress " << progress << ", " << At(x, y);
            }
    }
}

TEST(PivotTurn, FixedPointSineAndCosineTruncated)
{
    struct Case {
        int progress;
        int32_t sn, cs;
    };
    const Case cases[] = {
        {0, 65536, 0},      {1, 65527, 1029},  {33, 56926, 32470},
        {50, 46340, 46340}, {99, 1029, 65527}, {100, 0, 65536},
    };
    for (const Case& c : cases) {
        const FixedTurn t = PivotTurn(c.progress);
        EXPECT_EQ(t.Sn, c.sn) << c.progress;
        EXPECT_EQ(t.Cs, c.cs) << c.progress;
    }
}

TEST(Pivot, TopLeftHalfwayTakesTheRotatedSource)
{
    // Sn = Cs = 46340: the Display pixel (100, 0) takes the Image pixel (69, 71).
    FrameBitmap display = Numbered(120, 80, 1);
    const FrameBitmap image = Numbered(120, 80, 2);
    EffectTable[119].Proc(display, image, {0, 0, 120, 80}, 10, 50);
    EXPECT_EQ(display.pixel(100, 0), image.pixel(69, 71));
}

TEST(Pivot, NothingAtZeroAndTheImageAtHundred)
{
    for (const Pivot& p : kPivots) {
        EXPECT_EQ(CheckShown(p.index, 160, 120, 10, 0, None), "") << p.index;
        EXPECT_EQ(CheckShown(p.index, 160, 120, 10, 100, All), "") << p.index;
    }
}

TEST(Pivot, EveryPixelIsTheFormulasOnOddSizes)
{
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{1, 1}, {2, 3}, {7, 1}, {1, 7}, {17, 11}, {31, 45}, {64, 48}, {101, 3}};
    for (const Size& sz : sizes)
        for (int progress : {0, 1, 13, 50, 77, 99, 100})
            for (const Pivot& p : kPivots) {
                const FrameBitmap before = Numbered(sz.w, sz.h, 1), image = Numbered(sz.w, sz.h, 2);
                FrameBitmap display = before;
                EffectTable[p.index].Proc(display, image, {0, 0, sz.w, sz.h}, 10, progress);
                const FrameBitmap want = SlowRotate(before, image, p.right ? sz.w : -1,
                                                    p.bottom ? sz.h : -1, PivotTurn(progress));
                EXPECT_EQ(FirstDifference(display, want), "")
                    << "effect " << p.index << ", " << sz.w << "x" << sz.h << ", progress "
                    << progress;
            }
}

TEST(RotateBitmap, AnyTurnAndPivotPointFollowTheFormula)
{
    // Turns beyond the quarter give negative factors; pivots inside and far outside.
    const FixedTurn turns[] = {{65536, 0},      {0, 65536},       {0, -65536}, {-46340, 46340},
                               {59589, -27273}, {-20000, -61000}, {123, 65535}};
    const int32_t points[][2] = {{-1, -1}, {5, 7}, {40, 30}, {-300, 500}, {1000, -1000}};
    for (const FixedTurn& t : turns)
        for (const auto& pt : points) {
            const FrameBitmap before = Numbered(37, 29, 1), image = Numbered(37, 29, 2);
            FrameBitmap display = before;
            RotateBitmap(display, image, pt[0], pt[1], t);
            EXPECT_EQ(FirstDifference(display, SlowRotate(before, image, pt[0], pt[1], t)), "")
                << "Sn " << t.Sn << " Cs " << t.Cs << " about " << pt[0] << "," << pt[1];
        }
}

TEST(RotateBitmap, HugeBitmapsWrapAs32BitArithmetic)
{
    // At 45 degrees dx * Cs passes 2^31 from 46341 columns on: 46000 wide stays just below,
    // 93000 wide wraps past 2^32 too.
    struct Size {
        int w, h;
    };
    for (const Size sz : {Size{46000, 3}, Size{93000, 4}})
        for (int progress : {10, 50})
            for (const Pivot& p : kPivots) {
                const FrameBitmap before = Numbered(sz.w, sz.h, 1), image = Numbered(sz.w, sz.h, 2);
                const int32_t cx = p.right ? sz.w : -1, cy = p.bottom ? sz.h : -1;
                const FixedTurn t = PivotTurn(progress);
                FrameBitmap display = before;
                RotateBitmap(display, image, cx, cy, t);
                EXPECT_EQ(FirstDifference(display, SlowRotate(before, image, cx, cy, t)), "")
                    << "effect " << p.index << ", " << sz.w << " wide, progress " << progress;
                if (p.index == 119 && progress == 50 && sz.w == 93000) {
                    // Exactly, (92686, 0) would come from (65536, 65537), far outside; the
                    // 32-bit sums wrap back to (0, 1).
                    EXPECT_EQ(display.pixel(92686, 0), image.pixel(0, 1));
                }
            }
}

struct CoverageCase {
    int index, w, h, step, progress;
    std::function<bool(int, int)> shown;
    const char* what;
};

class Coverage : public testing::TestWithParam<CoverageCase> { };

TEST_P(Coverage, ShowsExactlyThePattern)
{
    const CoverageCase& c = GetParam();
    EXPECT_EQ(CheckShown(c.index, c.w, c.h, c.step, c.progress, c.shown), "") << c.what;
}

void PrintTo(const CoverageCase& c, std::ostream* os)
{
    *os << c.what;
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
    // Rectangular shred, 720 x 480 at 50: X3 4, Y3 3 about nodes every 18 and 12 pixels.
    {142, 720, 480, 10, 50, [](int x, int y) { return (x + 4) % 18 < 8 && (y + 3) % 12 < 6; },
     "rectangular shred halfway"},
    {142, 720, 480, 10, 0, None, "rectangular shred at 0"},
    {142, 720, 480, 10, 100, All, "rectangular shred tiles 720 x 480"},
    {142, 720, 576, 10, 100, [](int, int y) { return y < 567; }, "rows 567 to 575 stay uncovered"},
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

INSTANTIATE_TEST_SUITE_P(Patterns, Coverage, testing::ValuesIn(kBlinds));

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
        EXPECT_EQ(RandSeed, SeedAfter(uint32_t(c.w * c.h), c.draws)) << c.w << "x" << c.h;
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
        for (int x = 0; x < 90; x += 5)
            for (int y = 0; y < 60; y += 5)
                if (int(Random(100)) < progress)
                    for (int py = std::max(y - 5, 0); py < std::min(y + 5, 60); ++py)
                        for (int px = std::max(x - 5, 0); px < std::min(x + 5, 90); ++px)
                            mask[size_t(py) * 90 + px] = 1;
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
    EffectTable[127].Proc(earlier, image, {0, 0, 352, 240}, 10, 30);
    EffectTable[127].Proc(later, image, {0, 0, 352, 240}, 10, 60);
    int shownEarlier = 0, shownLater = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 352; ++x) {
            const bool a = earlier.pixel(x, y) == image.pixel(x, y);
            const bool b = later.pixel(x, y) == image.pixel(x, y);
            shownEarlier += a;
            shownLater += b;
            ASSERT_TRUE(!a || b) << At(x, y);
        }
    EXPECT_GT(shownEarlier, 0);
    EXPECT_GT(shownLater, shownEarlier);
}

TEST(FadePivotBlinds, TinyBitmapsAndAnyStepEndOnTheImage)
{
    // Bitmaps too small for the band size (S 0) and a Step so large that the period is 0 must
    // neither divide by zero nor loop; every member but the rectangular shred, whose grid may
    // leave strips, ends on the Image.
    const int members[]
        = {118, 119, 120, 121, 122, 127, 136, 137, 138, 139, 140, 141, 142, 145, 146, 147, 148};
    const int sizes[][2] = {{1, 1}, {2, 3}, {7, 1}, {1, 7}, {3, 2}};
    for (int index : members)
        for (const auto& sz : sizes)
            for (int step : {1, 10, 100})
                for (int progress : {0, 1, 50, 99, 100}) {
                    FrameBitmap display = Numbered(sz[0], sz[1], 1);
                    const FrameBitmap image = Numbered(sz[0], sz[1], 2);
                    EffectTable[index].Proc(display, image, {0, 0, sz[0], sz[1]}, step, progress);
                    if (progress == 100 && index != 142) {
                        EXPECT_TRUE(display == image) << "effect " << index << ", " << sz[0] << "x"
                                                      << sz[1] << ", step " << step;
                    }
                }
}
