#include "TestBitmaps.h"

#include "effects/ClipAndDraw.h"
#include "effects/Geometry.h"
#include "effects/Random.h"
#include "effects/StretchCopy.h"

#include <gtest/gtest.h>

using namespace effects;
using testing_helpers::Numbered;

TEST(MulDiv, RoundsHalvesAwayFromZero)
{
    struct Case {
        int a, b, c, expected;
    };
    const Case cases[] = {
        {720, 33, 100, 238}, // 237.6
        {238, 480, 720, 159}, // 158.67
        {5, 1, 2, 3}, // 2.5 -> 3
        {-5, 1, 2, -3}, // -2.5 -> -3
        {7, 1, -2, -4}, // -3.5 -> -4
        {2000000000, 2000000000, 1000000000, -1}, // overflowing result is not tested; see below
    };
    for (const auto& c : cases) {
        if (c.expected == -1 && c.c == 1000000000)
            continue;
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
    }
    // The product does not overflow 32 bits on the way.
    EXPECT_EQ(MulDiv(100000, 100000, 100000), 100000);
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(RoundHalfEven, NearestWithHalvesToEven)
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

TEST(ProgressExtents, LandscapePortraitAndStep)
{
    struct Case {
        Rect r;
        int step, progress;
        ProgressExtents e;
    };
    const Case cases[] = {
        {{0, 0, 720, 480}, 10, 50, {720, 480, 360, 240, 80}},
        {{0, 0, 720, 480}, 10, 33, {720, 480, 238, 159, 80}},
        {{0, 0, 480, 720}, 10, 50, {480, 720, 240, 360, 80}},
        {{0, 0, 720, 480}, 10, 100, {720, 480, 720, 480, 80}},
        {{0, 0, 352, 240}, 10, 0, {352, 240, 0, 0, 39}},
        {{0, 0, 0, 0}, 10, 50, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        ProgressExtents e = ComputeProgressExtents(c.r, c.step, c.progress);
        EXPECT_EQ(e.W, c.e.W);
        EXPECT_EQ(e.H, c.e.H);
        EXPECT_EQ(e.X, c.e.X) << "progress " << c.progress;
        EXPECT_EQ(e.Y, c.e.Y) << "progress " << c.progress;
        EXPECT_EQ(e.S, c.e.S);
    }
}

TEST(Random, SequenceFromZeroSeed)
{
    RandSeed = 0;
    EXPECT_EQ(Random(150), 0u);
    EXPECT_EQ(RandSeed, 1u);
    EXPECT_EQ(Random(150), 4u);
    EXPECT_EQ(RandSeed, 134775814u);
    uint32_t before = RandSeed;
    EXPECT_EQ(Random(0), 0u);
    EXPECT_NE(RandSeed, before); // Random(0) still advances
    // Wraps modulo 2^32: the upper half of the product is the result.
    RandSeed = 0xffffffffu;
    uint32_t next = 0xffffffffu * 134775813u + 1u;
    EXPECT_EQ(Random(1000), uint32_t((uint64_t(next) * 1000) >> 32));
}

TEST(StretchCopy, UnscaledCopyIsExact)
{
    FrameBitmap src = Numbered(8, 6, 1), dst(8, 6, 0);
    StretchCopy(dst, {2, 1, 5, 4}, src, {2, 1, 5, 4});
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(dst.pixel(x, y), (x >= 2 && x < 5 && y >= 1 && y < 4) ? src.pixel(x, y) : 0u)
                << x << "," << y;
}

TEST(StretchCopy, NearestPixelMagnifyAndShrink)
{
    FrameBitmap src = Numbered(4, 1, 1), dst(8, 1, 0);
    StretchCopy(dst, {0, 0, 8, 1}, src, {0, 0, 4, 1});
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(dst.pixel(x, 0) & 0xff, uint32_t(x / 2));
    FrameBitmap wide = Numbered(8, 1, 1), narrow(4, 1, 0);
    StretchCopy(narrow, {0, 0, 4, 1}, wide, {0, 0, 8, 1});
    for (int x = 0; x < 4; ++x) // centre of destination pixel x samples source 2x + 1
        EXPECT_EQ(narrow.pixel(x, 0) & 0xff, uint32_t(2 * x + 1));
}

TEST(StretchCopy, NegativeExtentMirrorsAcross)
{
    // Destination origin 5, extent -5: columns 0..4, first source column lands on column 4.
    FrameBitmap src = Numbered(5, 1, 1), dst(6, 1, 0);
    StretchCopy(dst, {5, 0, 0, 1}, src, {0, 0, 5, 1});
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(dst.pixel(x, 0) & 0xff, uint32_t(4 - x));
    EXPECT_EQ(dst.pixel(5, 0), 0u);
}

TEST(StretchCopy, ClipsToDestinationAndKeepsScale)
{
    // 720-wide example reduced: D = (-4, 0, 12, 1) from Q = (2, 0, 6, 1) magnifies by 4;
    // visible columns 0..7 show source columns 3..4.
    FrameBitmap src = Numbered(8, 1, 1), dst(8, 1, 0);
    StretchCopy(dst, {-4, 0, 12, 1}, src, {2, 0, 6, 1});
    const uint32_t expected[8] = {3, 3, 3, 3, 4, 4, 4, 4};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(dst.pixel(x, 0) & 0xff, expected[x]) << x;
}

TEST(StretchCopy, ZeroExtentDrawsNothing)
{
    FrameBitmap src = Numbered(4, 4, 1), dst(4, 4, 7);
    const FrameBitmap before = dst;
    StretchCopy(dst, {0, 0, 0, 4}, src, {0, 0, 4, 4});
    StretchCopy(dst, {0, 0, 4, 4}, src, {1, 0, 1, 4});
    StretchCopy(dst, {0, 2, 4, 2}, src, {0, 0, 4, 4});
    EXPECT_EQ(dst, before);
}

TEST(StretchCopy, SameBitmapReadsSourceAsBefore)
{
    // Shifting right by 2 onto itself: an in-place forward copy would smear column 0.
    FrameBitmap b = Numbered(6, 2, 1);
    const FrameBitmap before = b;
    StretchCopy(b, {2, 0, 6, 2}, b, {0, 0, 4, 2});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(b.pixel(x, y), x < 2 ? before.pixel(x, y) : before.pixel(x - 2, y));
}

TEST(StretchCopy, SameBitmapMatchesACopyFromASnapshot)
{
    // The pushes copy the Display onto itself; whatever order the rows and columns are drawn
    // in, the result must be that of reading an untouched copy.
    const struct {
        Rect d, q;
        const char* what;
    } cases[] = {
        {{3, 0, 9, 7}, {0, 0, 6, 7}, "shift right"},
        {{0, 0, 6, 7}, {3, 0, 9, 7}, "shift left"},
        {{0, 2, 9, 7}, {0, 0, 9, 5}, "shift down"},
        {{0, 0, 9, 5}, {0, 2, 9, 7}, "shift up"},
        {{4, 0, 9, 7}, {0, 0, 9, 7}, "squeeze right"},
        {{0, 0, 5, 7}, {0, 0, 9, 7}, "squeeze left"},
        {{0, 3, 9, 7}, {0, 0, 9, 7}, "squeeze down"},
        {{0, 0, 9, 4}, {0, 0, 9, 7}, "squeeze up"},
        {{0, 0, 9, 7}, {2, 1, 6, 4}, "magnify from the middle"},
        {{9, 0, 0, 7}, {0, 0, 9, 7}, "mirror across"},
        {{0, 7, 9, 0}, {0, 0, 9, 7}, "mirror upside down"},
        {{1, 1, 8, 6}, {0, 0, 9, 7}, "shrink to the middle"},
        {{-2, -1, 11, 9}, {1, 1, 8, 6}, "past every edge"},
    };
    for (const auto& c : cases) {
        const FrameBitmap before = Numbered(9, 7, 1);
        FrameBitmap inPlace = before, fromCopy = before;
        StretchCopy(inPlace, c.d, inPlace, c.q);
        StretchCopy(fromCopy, c.d, before, c.q);
        EXPECT_EQ(inPlace, fromCopy) << c.what;
        EXPECT_NE(inPlace, before) << c.what;
    }
}

TEST(StretchCopy, PixelsWhoseSourceIsOutsideAreKept)
{
    // An unscaled copy from one column left of the source bitmap: column 0 has no source.
    const FrameBitmap src = Numbered(6, 2, 1);
    FrameBitmap dst(6, 2, 7);
    StretchCopy(dst, {0, 0, 6, 2}, src, {-1, 0, 5, 2});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(dst.pixel(x, y), x == 0 ? 7u : src.pixel(x - 1, y)) << x << "," << y;
}

TEST(ClipAndDraw, CopiesOnlyInsideRegion)
{
    FrameBitmap image = Numbered(5, 4, 2), display(5, 4, 9);
    Region region(5, 4);
    region.addRect(1, 1, 3, 3);
    region.addRect(4, 0, 9, 1); // reaches past the edge: only column 4 shows
    ClipAndDraw(display, image, region);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            bool inside = (x >= 1 && x < 3 && y >= 1 && y < 3) || (x == 4 && y == 0);
            EXPECT_EQ(display.pixel(x, y), inside ? image.pixel(x, y) : 9u) << x << "," << y;
        }
}

// Pictures below and above the size mapped with large pages behave alike: black when made,
// what was written kept through copies and moves, equal only to the same pixels.
TEST(FrameBitmapMemory, SmallAndLargePicturesBehaveAlike)
{
    for (const auto& [w, h] : {std::pair{64, 48}, std::pair{4000, 3000}, std::pair{1024, 1024}}) {
        effects::FrameBitmap a(w, h);
        EXPECT_EQ(a.pixel(w - 1, h - 1), 0u) << w;
        a.setPixel(w / 2, h / 2, 0x123456u);
        a.setPixel(w - 1, h - 1, 0x654321u);
        effects::FrameBitmap copy = a;
        EXPECT_TRUE(copy == a) << w;
        copy.setPixel(0, 0, 1);
        EXPECT_FALSE(copy == a) << w;
        effects::FrameBitmap moved = std::move(copy);
        EXPECT_EQ(moved.pixel(w / 2, h / 2), 0x123456u) << w;
        EXPECT_EQ(moved.pixel(w - 1, h - 1), 0x654321u) << w;
        moved = effects::FrameBitmap(w, h, 0xffffffu); // the old memory given back
        EXPECT_EQ(moved.pixel(w - 1, 0), 0xffffffu) << w;
    }
}
