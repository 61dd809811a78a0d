/*
 * Tests how many bytes a pixel takes in each Bitmap format, and how RotateQuarterTurn and
 * RotateQuarterTurns turn bitmaps. numbered fills a bitmap so each pixel's bytes depend on its
 * position, pixelAt reads a pixel's bytes back as one number, and samePixels compares two whole
 * bitmaps with it. The turn tests check one turn against the anticlockwise mapping, two turns
 * against a half turn, and four turns against the original. Other tests cover Custom formats
 * throwing InvalidPixelFormat, row padding and the palette surviving a turn, and copying to and
 * from FrameBitmap.
 */
#include "imaging/Bitmap.h"
#include "imaging/RotateQuarterTurn.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace imaging;

namespace {

// Pairs a format with the byte count BytesPerPixel must report for it; kFormats runs every
// per-format loop.
struct FormatCase {
    PixelFormat format;
    int bytes;
};

const FormatCase kFormats[] = {
    {PixelFormat::Indexed8, 1}, {PixelFormat::Bits15, 2}, {PixelFormat::Bits16, 2},
    {PixelFormat::Bits24, 3},   {PixelFormat::Bits32, 4},
};

// The bytes of each pixel are a hash of its original row and column, so a misplaced or
// torn pixel shows (with 3 and 4 bytes every pixel of these sizes is unique).
Bitmap numbered(int w, int h, PixelFormat format)
{
    Bitmap b(w, h, format);
    const int a = BytesPerPixel(b);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows and columns below 4096 give distinct keys before the multiply; for example x =
            // 3, y = 1 gives 4099. The product's low byte is written first, and formats with fewer
            // bytes keep only the low part.
            const uint32_t value = ((uint32_t(y) << 12) | uint32_t(x)) * 2654435761u;
            for (int k = 0; k < a; ++k)
                b.row(y)[x * a + k] = uint8_t(value >> (8 * k));
        }
    return b;
}

// The pixel bytes of (x, y) as a number, for comparisons.
uint32_t pixelAt(const Bitmap& b, int x, int y)
{
    const int a = BytesPerPixel(b);
    uint32_t value = 0;
    // Starting from 0 and copying only the format's bytes leaves the remaining bytes zero, so
    // pixels of 1 to 3 bytes compare just their own bytes.
    std::memcpy(&value, b.row(y) + x * a, size_t(a));
    return value;
}

bool samePixels(const Bitmap& a, const Bitmap& b)
{
    // Size and format are checked first so the pixel loop never reads past the smaller bitmap.
    if (a.width() != b.width() || a.height() != b.height() || a.format() != b.format())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (pixelAt(a, x, y) != pixelAt(b, x, y))
                return false;
    return true;
}

} // namespace

TEST(BytesPerPixel, FollowsThePixelFormat)
{
    for (const FormatCase& c : kFormats)
        EXPECT_EQ(BytesPerPixel(Bitmap(5, 3, c.format)), c.bytes);
}

TEST(BytesPerPixel, CustomFormatFailsWithItsText)
{
    Bitmap custom(4, 4, PixelFormat::Custom, 12);
    try {
        BytesPerPixel(custom);
        FAIL() << "a custom pixel format was accepted";
    } catch (const InvalidPixelFormat& e) {
        EXPECT_STREQ(e.what(), "位图像素格式未知");
    }
}

TEST(RotateQuarterTurn, TurnsTheThreeByTwoExampleAnticlockwise)
{
    // A B C / D E F becomes C F / B E / A D.
    for (const FormatCase& c : kFormats) {
        Bitmap b(3, 2, c.format);
        const char* letters[2] = {"ABC", "DEF"};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                std::memset(b.row(y) + x * c.bytes, letters[y][x], size_t(c.bytes));
        RotateQuarterTurn(b);
        ASSERT_EQ(b.width(), 2);
        ASSERT_EQ(b.height(), 3);
        EXPECT_EQ(b.format(), c.format);
        const char* expected[3] = {"CF", "BE", "AD"};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 2; ++x)
                for (int k = 0; k < c.bytes; ++k)
                    EXPECT_EQ(b.row(y)[x * c.bytes + k], expected[y][x])
                        << "format bytes " << c.bytes << " row " << y << " column " << x;
    }
}

TEST(RotateQuarterTurn, TurnsFollowTheirMappings)
{
    // Sizes around the tile size of the turn, odd sides and single rows and columns.
    const int sizes[][2] = {{1, 1}, {1, 7}, {7, 1}, {31, 33}, {33, 31}, {64, 65}, {70, 3}, {0, 4}};
    for (const FormatCase& c : kFormats)
        for (const auto& size : sizes) {
            const int w = size[0], h = size[1];
            const Bitmap original = numbered(w, h, c.format);
            Bitmap once = original;
            RotateQuarterTurn(once);
            ASSERT_EQ(once.width(), h);
            ASSERT_EQ(once.height(), w);
            // After one turn, pixel (col, r) comes from original (w - 1 - r, col). With the 3 x 2
            // example, (0, 0) takes original (2, 0), which is C.
            for (int r = 0; r < w; ++r)
                for (int col = 0; col < h; ++col)
                    ASSERT_EQ(pixelAt(once, col, r), pixelAt(original, w - 1 - r, col))
                        << w << "x" << h << " bytes " << c.bytes;

            Bitmap twice = once;
            RotateQuarterTurn(twice);
            // Two turns make a half turn: pixel (col, r) comes from (w - 1 - col, h - 1 - r).
            for (int r = 0; r < h; ++r)
                for (int col = 0; col < w; ++col)
                    ASSERT_EQ(pixelAt(twice, col, r), pixelAt(original, w - 1 - col, h - 1 - r));

            Bitmap four = twice;
            RotateQuarterTurn(four);
            RotateQuarterTurn(four);
            EXPECT_TRUE(samePixels(four, original)) << w << "x" << h << " bytes " << c.bytes;
        }
}

TEST(RotateQuarterTurns, OnePassEqualsSingleTurns)
{
    for (const FormatCase& c : kFormats)
        for (int turns = -1; turns <= 5; ++turns) {
            const Bitmap original = numbered(37, 70, c.format);
            Bitmap single = original;
            // The double modulo maps -1 to 3 and 5 to 1, so turn counts outside 0 to 3 are
            // compared with that many single turns.
            for (int i = 0; i < ((turns % 4) + 4) % 4; ++i)
                RotateQuarterTurn(single);
            Bitmap once = original;
            RotateQuarterTurns(once, turns);
            EXPECT_TRUE(samePixels(once, single)) << turns << " turns, bytes " << c.bytes;
            // Stride is compared too, so a pass of several turns must pad its rows like single
            // turns do.
            EXPECT_EQ(once.stride(), single.stride());
        }
}

TEST(RotateQuarterTurn, KeepsThePaletteAndRowPadding)
{
    // 3 pixels of 3 bytes take 9 bytes; rows are padded to 12, and the turned rows of
    // 5 pixels (15 bytes) to 16. Padding must not leak into pixels.
    Bitmap b = numbered(3, 5, PixelFormat::Bits24);
    // Rows are rounded up to a multiple of 4 bytes: 9 becomes 12 here, and 15 becomes 16 after the
    // turn.
    EXPECT_EQ(b.stride(), 12u);
    for (int y = 0; y < 5; ++y)
        std::memset(b.row(y) + 9, 0xee, 3);
    Bitmap indexed = numbered(3, 5, PixelFormat::Indexed8);
    indexed.palette() = {0x112233, 0x445566, 0x778899};

    const Bitmap before = b;
    RotateQuarterTurn(b);
    RotateQuarterTurn(indexed);
    EXPECT_EQ(b.stride(), 16u);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(pixelAt(b, c, r), pixelAt(before, 2 - r, c));
    EXPECT_EQ(indexed.palette(), (std::vector<uint32_t>{0x112233, 0x445566, 0x778899}));
}

TEST(RotateQuarterTurn, CustomFormatLeavesTheBitmapUnchanged)
{
    Bitmap custom(3, 2, PixelFormat::Custom, 12);
    std::memset(custom.row(0), 0x5a, custom.stride());
    // The throw must come before any change; the checks below confirm the size and first byte are
    // untouched.
    EXPECT_THROW(RotateQuarterTurn(custom), InvalidPixelFormat);
    EXPECT_EQ(custom.width(), 3);
    EXPECT_EQ(custom.height(), 2);
    EXPECT_EQ(custom.row(0)[0], 0x5a);
}

TEST(Bitmap, CopiesFrameBitmapsBothWays)
{
    effects::FrameBitmap picture(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            picture.setPixel(x, y, effects::Bgr(uint8_t(x), uint8_t(y), 7));
    Bitmap work(50, 50, PixelFormat::Indexed8);
    // assign takes the picture's 3 x 2 size and Bits32 format and drops the palette, whatever the
    // bitmap held before.
    work.assign(picture);
    EXPECT_EQ(work.format(), PixelFormat::Bits32);
    EXPECT_TRUE(work.palette().empty());
    EXPECT_EQ(ToFrameBitmap(work), picture);
    // Only Bits32 converts back; a Bits24 bitmap throws std::invalid_argument.
    EXPECT_THROW(ToFrameBitmap(Bitmap(2, 2, PixelFormat::Bits24)), std::invalid_argument);
}
