#include "PhotoFixtures.h"

#include "imaging/LoadPhoto.h"

#include <gtest/gtest.h>

using namespace imaging;
using namespace photo_fixtures;
using effects::FrameBitmap;

// BMP layouts that FFmpeg's encoder does not write, laid out byte by byte.
namespace {

const std::vector<uint32_t> kColours
    = {0x0000ff, 0xffff00, 0xff0000, 0x00ff00, 0x102030, 0xa0b0c0, 0x000000, 0xffffff};

// The 5 x 3 picture the hand-made files hold, as palette indices, top row first.
const std::vector<std::vector<int>> kIndices = {{0, 1, 2, 3, 4}, {5, 6, 7, 0, 1}, {2, 2, 2, 7, 7}};
const std::vector<std::vector<int>> kBilevel = {{0, 1, 1, 0, 1}, {1, 0, 0, 0, 1}, {0, 0, 1, 1, 1}};

FrameBitmap expectedFrom(const std::vector<std::vector<int>>& indices)
{
    FrameBitmap b(int(indices[0].size()), int(indices.size()));
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            b.setPixel(x, y, kColours[size_t(indices[size_t(y)][size_t(x)])]);
    return b;
}

FrameBitmap load(const TempDir& dir, const std::vector<uint8_t>& bytes)
{
    WriteBytes(dir.file("hand.bmp"), bytes);
    Photo photo;
    LoadPhoto(photo, dir.file("hand.bmp"));
    EXPECT_EQ(photo.type(), PhotoType::Bitmap);
    return photo.pixels();
}

} // namespace

TEST(BmpPhoto, PaletteDepthsUseTheirPalette)
{
    TempDir dir;
    const std::vector<uint32_t> two(kColours.begin(), kColours.begin() + 2);
    std::vector<uint32_t> sixteen = kColours;
    sixteen.resize(16, 0x777777);
    EXPECT_EQ(load(dir, BmpFile(5, 3, 1, 0, two, PackIndices(kBilevel, 1))),
              expectedFrom(kBilevel));
    EXPECT_EQ(load(dir, BmpFile(5, 3, 4, 0, sixteen, PackIndices(kIndices, 4))),
              expectedFrom(kIndices));
    EXPECT_EQ(load(dir, BmpFile(5, 3, 8, 0, kColours, PackIndices(kIndices, 8))),
              expectedFrom(kIndices));
}

TEST(BmpPhoto, RunLengthEncodedRows)
{
    TempDir dir;
    // Rows bottom up. RLE8: the bottom row as runs, the middle one in absolute mode
    // (odd length: padded to a word), the top one as runs; then end of bitmap.
    const std::vector<uint8_t> rle8
        = {3, 2, 2, 7, 0, 0, // 2 2 2 7 7
           0, 5, 5, 6, 7, 0, 1, 0, 0, 0, // absolute 5 6 7 0 1 (+ pad), end of line
           1, 0, 1, 1, 1, 2, 1, 3, 1, 4, 0, 0, // 0 1 2 3 4
           0, 1};
    EXPECT_EQ(load(dir, BmpFile(5, 3, 8, 1, kColours, rle8)), expectedFrom(kIndices));

    // RLE4: a run repeats its two nibbles alternately.
    std::vector<uint32_t> sixteen = kColours;
    sixteen.resize(16, 0x777777);
    const std::vector<uint8_t> rle4
        = {3, 0x22, 2,    0x77, 0,    0, // 2 2 2 7 7
           0, 5,    0x56, 0x70, 0x10, 0, 0, 0, // absolute 5 6 7 0 1 (3 bytes + pad)
           5, 0x01, 0,    0,    0,    1}; // 0 1 0 1 0: then end of bitmap
    const std::vector<std::vector<int>> expected
        = {{0, 1, 0, 1, 0}, {5, 6, 7, 0, 1}, {2, 2, 2, 7, 7}};
    EXPECT_EQ(load(dir, BmpFile(5, 3, 4, 2, sixteen, rle4)), expectedFrom(expected));
}

TEST(BmpPhoto, ThirtyTwoBitsWithAnUnusedFourthByteKeepTheirColours)
{
    // Most 32-bit BMP files leave the fourth byte 0; it must not be taken as transparency.
    TempDir dir;
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 4; ++i) {
        const uint32_t c = kColours[size_t(i)];
        Append(pixels, {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 0});
    }
    FrameBitmap expected(2, 2);
    expected.setPixel(0, 1, kColours[0]); // first stored row is the bottom one
    expected.setPixel(1, 1, kColours[1]);
    expected.setPixel(0, 0, kColours[2]);
    expected.setPixel(1, 0, kColours[3]);
    EXPECT_EQ(load(dir, BmpFile(2, 2, 32, 0, {}, pixels)), expected);
}

TEST(BmpPhoto, TopDownRows)
{
    // A negative height stores the top row first.
    TempDir dir;
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x)
            pixels.push_back(uint8_t(kIndices[size_t(y)][size_t(x)]));
        Append(pixels, {0, 0, 0});
    }
    EXPECT_EQ(load(dir, BmpFile(5, -3, 8, 0, kColours, pixels)), expectedFrom(kIndices));
}
