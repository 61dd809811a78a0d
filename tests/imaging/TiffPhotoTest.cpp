/*
 * Checks that TIFF files written in many layouts are read back by the photo loader either exactly
 * or, for JPEG compression, within a tolerance. The layouts cover compressions, strips and tiles,
 * bit depths and colour models. pictureFor picks a test picture that each layout can hold, and
 * WriteTiff writes it. LoadPhoto or ReadPhoto then reads the file and the result is compared with
 * that picture. A shrink test compares reading for a small frame against HalftoneStretch applied
 * to the whole picture. Further tests write files directly with libtiff to cover 16-bit CMYK ink,
 * alpha, the orientation tag and files with several pages.
 */
#include "PhotoFixtures.h"

#include "imaging/HalftoneStretch.h"
#include "imaging/LoadPhoto.h"

#include <gtest/gtest.h>
#include <tiffio.h>

using namespace imaging;
using namespace photo_fixtures;
using effects::Bgr;
using effects::FrameBitmap;

namespace {

// One parameter of the TiffPhoto suite; name also becomes the generated test's name.
struct TiffCase {
    const char* name;
    TiffLayout layout;
    // Any other value is the largest difference allowed on a single pixel value.
    int tolerance; // 0: exact
};

// 37 x 29 does not fill the 16 x 16 tiles, nor the 5-row strips, evenly.
constexpr int kWidth = 37, kHeight = 29;

// Returns the expected picture for a layout, shaped so that the layout can store it without loss,
// except for JPEG.
FrameBitmap pictureFor(const TiffLayout& layout, int width = kWidth, int height = kHeight)
{
    // Indices (x + 2 * y) % 4 run through all four palette entries along a row and shift by two
    // from one row to the next.
    if (layout.photometric == PHOTOMETRIC_PALETTE) {
        FrameBitmap b(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                b.setPixel(x, y, kTiffPalette[(x + 2 * y) % 4]);
        return b;
    }
    // White where x * (y + 1) is a multiple of 3, so column 0 is all white; a 1-bit file can hold
    // only black and white.
    if (layout.bits == 1) {
        FrameBitmap b(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                b.setPixel(x, y, (x * y + x) % 3 == 0 ? 0xffffff : 0x000000);
        return b;
    }
    // Lossy JPEG gets the smooth picture, which it compresses with small errors; every other
    // layout gets the distinct one, so that any misplaced pixel shows.
    FrameBitmap b
        = layout.compression == COMPRESSION_JPEG ? Smooth(width, height) : Distinct(width, height);
    // Sets all three channels of each pixel to its green, so the expected picture is one a
    // single-channel grey file can hold.
    if (layout.photometric == PHOTOMETRIC_MINISBLACK)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t g = Green(b.pixel(x, y));
                b.setPixel(x, y, Bgr(g, g, g));
            }
    return b;
}

// Fields not set here, such as alpha and orientation, keep the defaults of TiffLayout.
TiffLayout layout(uint16_t compression, bool tiled, uint16_t bits, uint16_t photometric)
{
    TiffLayout l;
    l.compression = compression;
    l.tiled = tiled;
    l.bits = bits;
    l.photometric = photometric;
    return l;
}

} // namespace

class TiffPhoto : public testing::TestWithParam<TiffCase> { };

// Writes the picture, loads it, and requires the full 37 x 29 size before comparing pixels, so
// that a size mismatch stops the test early.
TEST_P(TiffPhoto, DecodesThePicture)
{
    const TiffCase& c = GetParam();
    TempDir dir;
    const FrameBitmap picture = pictureFor(c.layout);
    const std::string path = dir.file("photo.tif");
    WriteTiff(path, picture, c.layout);

    Photo photo;
    LoadPhoto(photo, path);
    EXPECT_EQ(photo.type(), PhotoType::Tiff);
    ASSERT_EQ(photo.width(), kWidth);
    ASSERT_EQ(photo.height(), kHeight);
    // Lossy cases must stay within the per-pixel bound and also average under 2 levels, so large
    // errors can only be rare.
    if (c.tolerance == 0) {
        EXPECT_EQ(photo.pixels(), picture);
    } else {
        EXPECT_LE(MaxDifference(photo.pixels(), picture), c.tolerance);
        EXPECT_LT(MeanDifference(photo.pixels(), picture), 2.0);
    }
}

// Read for a small frame, a picture is shrunk band by band as it is read, and is to the bit
// the whole picture area averaged, in every layout (here three bands of strips or of tiles).
// 16-bit CMYK, which libtiff's RGBA reader does not take, is read whole.
TEST_P(TiffPhoto, ShrunkWhileReadAsTheWholePictureAreaAveraged)
{
    const TiffCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.file("tall.tif");
    // A taller picture of 150 rows, so that the reader goes through several strips or tiles.
    WriteTiff(path, pictureFor(c.layout, kWidth, 150), c.layout);

    const Photo whole = ReadPhoto(path), shrunk = ReadPhoto(path, {8, 20});
    // The photo still reports the full size of the file; only its pixel buffer is smaller.
    ASSERT_EQ(shrunk.width(), kWidth);
    ASSERT_EQ(shrunk.height(), 150);
    // For this layout the photo is not reduced, so the expected picture stays the whole one.
    const bool cmyk16 = c.layout.bits == 16 && c.layout.photometric == PHOTOMETRIC_SEPARATED;
    ASSERT_EQ(shrunk.reduced(), !cmyk16);
    FrameBitmap expected = whole.pixels();
    if (!cmyk16) {
        ASSERT_EQ(shrunk.pixels().width(), 8); // twice 4 x 20, the fitted size
        ASSERT_EQ(shrunk.pixels().height(), 40);
        expected = FrameBitmap(8, 40);
        HalftoneStretch(whole.pixels(), expected);
    }
    // A largest difference of 0 means the two pictures agree on every pixel.
    EXPECT_EQ(MaxDifference(shrunk.pixels(), expected), 0);
}

// The JPEG cases alone allow a tolerance, 12 for YCbCr against 10 for RGB; the Cmyk16 cases take
// the whole-read branch of the shrink test.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TiffPhoto,
    testing::Values(
        TiffCase{"Rgb", layout(COMPRESSION_NONE, false, 8, PHOTOMETRIC_RGB), 0},
        TiffCase{"RgbLzw", layout(COMPRESSION_LZW, false, 8, PHOTOMETRIC_RGB), 0},
        TiffCase{"RgbDeflateTiles", layout(COMPRESSION_ADOBE_DEFLATE, true, 8, PHOTOMETRIC_RGB), 0},
        TiffCase{"RgbLzwTiles", layout(COMPRESSION_LZW, true, 8, PHOTOMETRIC_RGB), 0},
        TiffCase{"PackBits", layout(COMPRESSION_PACKBITS, false, 8, PHOTOMETRIC_RGB), 0},
        TiffCase{"Rgb16", layout(COMPRESSION_NONE, false, 16, PHOTOMETRIC_RGB), 0},
        TiffCase{"Rgb16Tiles", layout(COMPRESSION_ADOBE_DEFLATE, true, 16, PHOTOMETRIC_RGB), 0},
        TiffCase{"Grey", layout(COMPRESSION_LZW, false, 8, PHOTOMETRIC_MINISBLACK), 0},
        TiffCase{"Grey16", layout(COMPRESSION_NONE, false, 16, PHOTOMETRIC_MINISBLACK), 0},
        TiffCase{"BilevelG4", layout(COMPRESSION_CCITTFAX4, false, 1, PHOTOMETRIC_MINISWHITE), 0},
        TiffCase{"Palette", layout(COMPRESSION_LZW, false, 8, PHOTOMETRIC_PALETTE), 0},
        TiffCase{"Cmyk", layout(COMPRESSION_LZW, false, 8, PHOTOMETRIC_SEPARATED), 0},
        TiffCase{"CmykTiles", layout(COMPRESSION_NONE, true, 8, PHOTOMETRIC_SEPARATED), 0},
        TiffCase{"Cmyk16", layout(COMPRESSION_LZW, false, 16, PHOTOMETRIC_SEPARATED), 0},
        TiffCase{"Cmyk16Tiles", layout(COMPRESSION_ADOBE_DEFLATE, true, 16, PHOTOMETRIC_SEPARATED),
                 0},
        TiffCase{"JpegRgb", layout(COMPRESSION_JPEG, false, 8, PHOTOMETRIC_RGB), 10},
        TiffCase{"JpegYCbCr", layout(COMPRESSION_JPEG, false, 8, PHOTOMETRIC_YCBCR), 12},
        TiffCase{"JpegYCbCrTiles", layout(COMPRESSION_JPEG, true, 8, PHOTOMETRIC_YCBCR), 12}),
    [](const testing::TestParamInfo<TiffCase>& param) { return std::string(param.param.name); });

// Written directly with libtiff: 2 x 1 pixels with contiguous samples, so each pixel's C, M, Y, K
// sit side by side in the row.
TEST(TiffPhoto, BlackInkDarkensSixteenBitCmyk)
{
    // C = M = Y = 0 with K at half: a mid grey; with C full as well: no red.
    TempDir dir;
    const std::string path = dir.file("k.tif");
    {
        TIFF* t = TIFFOpen(path.c_str(), "w");
        ASSERT_NE(t, nullptr);
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, 2u);
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, 1u);
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 16);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 4);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        // First pixel: only K at 32768. Second: C at 65535 and K at 32768, so one channel falls to
        // 0 while the other two stay at 127.
        const uint16_t row[8] = {0, 0, 0, 32768, 65535, 0, 0, 32768};
        TIFFWriteScanline(t, const_cast<uint16_t*>(row), 0, 0);
        TIFFClose(t);
    }
    Photo photo;
    LoadPhoto(photo, path);
    EXPECT_EQ(photo.pixels().pixel(0, 0), Bgr(127, 127, 127));
    EXPECT_EQ(photo.pixels().pixel(1, 0), Bgr(0, 127, 127));
}

// Red at alpha 128 over white: green becomes about 255 * (1 - 128 / 255) = 127 and red stays 255.
// Alpha 255 leaves the red and alpha 0 gives white.
TEST(TiffPhoto, AlphaIsCompositedOnWhite)
{
    TempDir dir;
    FrameBitmap picture(3, 1, 0xff0000);
    TiffLayout l;
    l.alpha = true;
    const uint8_t alphas[3] = {255, 128, 0};
    // The callback gives the alpha of column x, whatever the row.
    WriteTiff(dir.file("alpha.tif"), picture, l, [&](int x, int) { return alphas[x]; });
    Photo photo;
    LoadPhoto(photo, dir.file("alpha.tif"));
    EXPECT_EQ(photo.pixels().pixel(0, 0), 0xff0000u);
    EXPECT_NEAR(Green(photo.pixels().pixel(1, 0)), 127, 1);
    EXPECT_EQ(Red(photo.pixels().pixel(1, 0)), 255);
    EXPECT_EQ(photo.pixels().pixel(2, 0), 0xffffffu);
}

// Covers a vertical flip, a horizontal flip and a transposed orientation; each pass overwrites the
// same file.
TEST(TiffPhoto, OrientationTagIsNotApplied)
{
    // Rows come in the order they are stored, whatever the file says about them.
    TempDir dir;
    const FrameBitmap picture = Distinct(6, 4);
    // For every orientation the loaded pixels must equal the picture as written.
    for (uint16_t orientation : {ORIENTATION_BOTLEFT, ORIENTATION_TOPRIGHT, ORIENTATION_LEFTBOT}) {
        TiffLayout l;
        l.orientation = orientation;
        WriteTiff(dir.file("turned.tif"), picture, l);
        Photo photo;
        LoadPhoto(photo, dir.file("turned.tif"));
        EXPECT_EQ(photo.pixels(), picture) << "orientation " << orientation;
    }
}

TEST(TiffPhoto, ReadsTheFirstPageOfSeveral)
{
    TempDir dir;
    const std::string path = dir.file("pages.tif");
    {
        TIFF* t = TIFFOpen(path.c_str(), "w");
        ASSERT_NE(t, nullptr);
        // Two pages, grey 40 and then 200; only the first page may show up in the photo.
        for (uint8_t grey : {uint8_t(40), uint8_t(200)}) {
            TIFFSetField(t, TIFFTAG_IMAGEWIDTH, 4u);
            TIFFSetField(t, TIFFTAG_IMAGELENGTH, 2u);
            TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
            TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
            TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
            uint8_t row[4] = {grey, grey, grey, grey};
            TIFFWriteScanline(t, row, 0, 0);
            TIFFWriteScanline(t, row, 1, 0);
            // Ends the current page, so the next round of fields starts a new one.
            TIFFWriteDirectory(t);
        }
        TIFFClose(t);
    }
    Photo photo;
    LoadPhoto(photo, path);
    EXPECT_EQ(photo.pixels(), FrameBitmap(4, 2, Bgr(40, 40, 40)));
}
