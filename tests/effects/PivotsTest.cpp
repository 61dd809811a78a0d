/*
 * Tests the four pivot effects 119 to 122 and RotateBitmap against SlowRotate, a pixel-by-pixel
 * reference that maps each Display pixel back through a 16.16 fixed-point turn about a pivot and
 * copies the Image pixel found there if it lies inside. PivotTurn turns a progress into the Sn and
 * Cs factors, and kPivots pairs each effect with the pivot corner the reference uses. The cases
 * cover the factor values, a traced halfway pixel, both ends of the progress, odd and one-pixel
 * sizes, arbitrary turns and pivots, and widths large enough for the products to wrap.
 */
#include "EffectChecks.h"

#include "effects/EffectTable.h"
#include "effects/pivots/RotateBitmap.h"

#include <gtest/gtest.h>

#include <string>

using namespace effects;
using effects::pivots::FixedTurn;
using effects::pivots::PivotTurn;
using effects::pivots::RotateBitmap;
using namespace testing_helpers;

namespace {

// The inverse rotation evaluated pixel by pixel exactly as written: 32-bit two's-complement
// products and sums (computed on uint32_t, as the hardware wraps them) and an arithmetic
// shift, then the bounds test.
FrameBitmap SlowRotate(const FrameBitmap& display, const FrameBitmap& image, int32_t cx, int32_t cy,
                       FixedTurn t)
{
    // Starting from the Display means pixels whose source falls outside the Image keep their old
    // value.
    FrameBitmap out = display;
    const int w = image.width(), h = image.height();
    for (int row = h - 1; row >= 0; --row)
        for (int col = w - 1; col >= 0; --col) {
            // Unsigned arithmetic wraps modulo 2^32 without undefined behaviour; converting back
            // to int32_t and shifting right 16 drops the fraction toward negative infinity.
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

// Returns an empty string when the bitmaps match, so EXPECT_EQ against "" passes; otherwise it
// names the first differing pixel in row order.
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
    // The reference pivot is (right ? w : -1, bottom ? h : -1).
    bool right, bottom; // pivot on the right / bottom edge rather than one pixel outside
};
const Pivot kPivots[]
    = {{119, false, false}, {120, false, true}, {121, true, false}, {122, true, true}};

} // namespace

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
        // 65536 stands for 1.0 here, since the rotation shifts the products right by 16; the
        // factors are truncated, as 46340 at 50 shows.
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
    // Trace with pivot (-1, -1): dx = 101 and dy = 1, so a = 100 * 46340 = 4634000, which shifts
    // to 70, giving sx = 69; b = 102 * 46340 = 4726680, which shifts to 72, giving sy = 71.
    EXPECT_EQ(display.pixel(100, 0), image.pixel(69, 71));
}

TEST(Pivot, NothingAtZeroAndTheImageAtHundred)
{
    for (const Pivot& p : kPivots) {
        // At 0 (Sn 65536, Cs 0) for 119, sx = -1 - (row + 1) is always negative, so nothing is
        // copied; at 100 (Cs 65536, Sn 0) every pixel maps to itself.
        EXPECT_EQ(CheckShown(p.index, 160, 120, 10, 0, None), "") << p.index;
        EXPECT_EQ(CheckShown(p.index, 160, 120, 10, 100, All), "") << p.index;
    }
}

TEST(Pivot, EveryPixelIsTheFormulasOnOddSizes)
{
    struct Size {
        int w, h;
    };
    // One-pixel-wide, one-pixel-high and odd sizes exercise the edge rows and columns.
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

TEST(Pivot, TinyBitmapsAndAnyStepEndOnTheImage)
{
    ExpectTinyBitmapsEndOnTheImage({119, 120, 121, 122});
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
                // Wrapped: a = 92686 * 46340 = 4295069240 loses 2^32 to become 101944, which
                // shifts to 1, so sx = 0; b = 92688 * 46340 wraps to 194624, which shifts to 2, so
                // sy = 1.
                if (p.index == 119 && progress == 50 && sz.w == 93000) {
                    // Exactly, (92686, 0) would come from (65536, 65537), far outside; the
                    // 32-bit sums wrap back to (0, 1).
                    EXPECT_EQ(display.pixel(92686, 0), image.pixel(0, 1));
                }
            }
}
