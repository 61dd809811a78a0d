// Encoder images (a frame in, a scaled preview out) and name lists.

#include "external/MclDef.h"
#include "external/MclImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace {

using effects::Bgr;
using effects::FrameBitmap;

// Four flat quadrants: red, green, blue, white.
FrameBitmap quadrants(int width, int height)
{
    FrameBitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The halves split at width / 2 and height / 2; for 64 x 48 the white quadrant is x
            // 32..63, y 24..47.
            const bool right = x >= width / 2, bottom = y >= height / 2;
            b.setPixel(x, y,
                       !bottom ? (!right ? Bgr(255, 0, 0) : Bgr(0, 255, 0))
                               : (!right ? Bgr(0, 0, 255) : Bgr(255, 255, 255)));
        }
    return b;
}

// Largest difference of one colour byte between two pixels.
int colourDistance(uint32_t a, uint32_t b)
{
    // Only bits 0..23 are compared, so whatever the top byte holds never counts.
    int worst = 0;
    for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return worst;
}

// Exact BT.601 limited-range chroma of a pixel.
std::array<double, 2> exactChroma(uint32_t bgr)
{
    // Red sits in bits 16..23 and blue in the low byte, the layout the tests below read back; for
    // pure blue, U = 128 + 112 × 255 / 255 = 240.
    const double r = (bgr >> 16) & 0xff, g = (bgr >> 8) & 0xff, b = bgr & 0xff;
    return {128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255,
            128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255};
}

TEST(Image, ChromaIsTheMeanOfEachTwoByTwoBlock)
{
    // Every pixel of a 2 x 2 block has another colour, so chroma taken from some of them
    // only, or spread over the neighbouring blocks, misses the block's mean.
    const uint32_t colours[] = {Bgr(255, 0, 0),    Bgr(0, 0, 255),  Bgr(0, 255, 0),
                                Bgr(250, 250, 40), Bgr(30, 30, 30), Bgr(255, 255, 255)};
    FrameBitmap frame(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            frame.setPixel(x, y, colours[(x % 2 + 2 * (y % 2) + (x / 2 + y / 2) % 3) % 6]);
    MclImagePtr image = MclImgCreate();
    MclImgRedim(image.get(), 32, 16, 24);
    MclDIBToImg(image.get(), frame);
    // The chroma planes data[1] (U) and data[2] (V) are read at half resolution: block (x, y) of
    // the 32 x 16 frame is sample (x, y) of a 16 x 8 plane.
    const AVFrame* f = image->frame.get();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            for (int c = 0; c < 2; ++c) {
                double mean = 0;
                for (int k = 0; k < 4; ++k)
                    mean += exactChroma(frame.pixel(2 * x + k % 2, 2 * y + k / 2))[c] / 4;
                // One level of slack allows for rounding the converted mean.
                EXPECT_LE(std::fabs(f->data[1 + c][y * f->linesize[1 + c] + x] - mean), 1.0)
                    << "block " << x << "," << y << (c ? " V" : " U");
            }
}

TEST(Image, ShowsTheFrameScaledIntoTheRectangleOnly)
{
    const FrameBitmap frame = quadrants(64, 48);
    MclImagePtr image = MclImgCreate();
    MclImgRedim(image.get(), 64, 48, 24);
    MclDIBToImg(image.get(), frame);

    const uint32_t background = Bgr(1, 2, 3);
    FrameBitmap surface(100, 80, background);
    // The rectangle covers x 10..41 and y 20..43; each test point is a quadrant centre, e.g. (18,
    // 26) is 8 and 6 in, which at half size is source (16, 12).
    MclImgShowInRect(image.get(), surface, 10, 20, 32, 24, 0); // half size
    // The centre of each quadrant keeps its colour (one YUV 4:2:0 round trip).
    for (auto [x, y, sx, sy] : {std::array{18, 26, 16, 12}, std::array{34, 26, 48, 12},
                                std::array{18, 38, 16, 36}, std::array{34, 38, 48, 36}})
        EXPECT_LE(colourDistance(surface.pixel(x, y), frame.pixel(sx, sy)), 6) << x << "," << y;
    // Nothing outside the rectangle changes.
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 100; ++x) {
            // These bounds are the rectangle's own: 10 + 32 = 42 and 20 + 24 = 44.
            if (x < 10 || x >= 42 || y < 20 || y >= 44) {
                ASSERT_EQ(surface.pixel(x, y), background) << x << "," << y;
            }
        }
    }
}

TEST(Image, RectangleReachingPastTheSurfaceIsClipped)
{
    MclImagePtr image = MclImgCreate();
    MclImgRedim(image.get(), 64, 48, 24);
    MclDIBToImg(image.get(), quadrants(64, 48));
    FrameBitmap surface(40, 30, 0);
    // At full size source (x, y) lands on surface (x - 32, y - 24), so only source 32..63, 24..47
    // reaches surface 0..31, 0..23; (35, 27) lies beyond it and stays 0.
    MclImgShowInRect(image.get(), surface, -32, -24, 64, 48, 0); // only the white quadrant shows
    EXPECT_LE(colourDistance(surface.pixel(10, 10), Bgr(255, 255, 255)), 6);
    EXPECT_EQ(surface.pixel(35, 27), 0u);
    MclImgShowInRect(image.get(), surface, 50, 50, 10, 10, 0); // wholly outside: nothing
    // A zero-width rectangle must draw nothing either.
    MclImgShowInRect(image.get(), surface, 0, 0, 0, 10, 0);
    EXPECT_EQ(surface.pixel(35, 27), 0u);
}

TEST(Image, NewImageIsBlackAndAFrameOfAnotherSizeIsRefused)
{
    MclImagePtr image = MclImgCreate();
    MclImgRedim(image.get(), 32, 32, 24);
    FrameBitmap surface(32, 32, Bgr(200, 200, 200));
    MclImgShowInRect(image.get(), surface, 0, 0, 32, 32, 0);
    // A freshly sized image shows as black within 2 levels over the grey surface.
    EXPECT_LE(colourDistance(surface.pixel(16, 16), 0), 2);
    // A frame one pixel narrower than the image, a depth of 32 and a zero width each throw
    // std::invalid_argument.
    EXPECT_THROW(MclDIBToImg(image.get(), FrameBitmap(31, 32)), std::invalid_argument);
    EXPECT_THROW(MclImgRedim(image.get(), 32, 32, 32), std::invalid_argument);
    EXPECT_THROW(MclImgRedim(image.get(), 0, 32, 24), std::invalid_argument);
}

TEST(Image, HdFramesUseTheBt709CoefficientsBothWays)
{
    // Pure red: luma 16 + 219 x Kr, with Kr 0.2126 for HD (BT.709) and 0.299 otherwise.
    struct Case {
        int width, height;
        int luma;
    };
    // Expected luma: 16 + 219 × 0.2126 = 62.6 rounds to 63 for both HD sizes; 16 + 219 × 0.299 =
    // 81.5 gives 81 for 720 x 576.
    for (const Case c : {Case{1280, 720, 63}, Case{1920, 1080, 63}, Case{720, 576, 81}}) {
        MclImagePtr image = MclImgCreate();
        MclImgRedim(image.get(), c.width, c.height, 24);
        MclDIBToImg(image.get(), FrameBitmap(c.width, c.height, Bgr(255, 0, 0)));
        const AVFrame* f = image->frame.get();
        // Any luma sample of the flat frame would do; this one is row 3, column 5.
        EXPECT_EQ(f->data[0][f->linesize[0] * 3 + 5], c.luma) << c.width;
        // Drawn back with the same coefficients, red stays red.
        FrameBitmap shown(64, 36, 0);
        // Showing needs the same matrix as converting; with the other one, red would come back
        // shifted.
        MclImgShowInRect(image.get(), shown, 0, 0, 64, 36, 0);
        const uint32_t p = shown.pixel(10, 10);
        EXPECT_NEAR(int(p >> 16 & 0xFF), 255, 3) << c.width;
        EXPECT_NEAR(int(p >> 8 & 0xFF), 0, 3) << c.width;
        EXPECT_NEAR(int(p & 0xFF), 0, 3) << c.width;
    }
}

TEST(NameList, GivesBackWholePathsWithoutTheEntrySeparator)
{
    MclListPtr list = MclListCreate();
    // 400 characters take the path past 264 bytes, and it holds a ';' of its own, so only the
    // trailing separator may be dropped.
    const std::string longPath = "/music/" + std::string(400, 'a') + "/song;1.mp3";
    MclListAdd(list.get(), "/music/first.wav;", 16, 0, 0);
    MclListAdd(list.get(), longPath + ";", 16, 0, 0);
    // Starting non-empty shows that a failed lookup clears the name rather than leaving it.
    std::string name = "stale";
    ASSERT_NE(MclListGetName(list.get(), 0, name), 0);
    EXPECT_EQ(name, "/music/first.wav");
    ASSERT_NE(MclListGetName(list.get(), 1, name), 0);
    EXPECT_EQ(name, longPath); // longer than 264 bytes, and its own ";" kept
    // An index past the end, or negative, returns 0.
    EXPECT_EQ(MclListGetName(list.get(), 2, name), 0);
    EXPECT_EQ(name, "");
    EXPECT_EQ(MclListGetName(list.get(), -1, name), 0);
}

TEST(NameList, EmptyListHasNoEntries)
{
    MclListPtr list = MclListCreate();
    std::string name;
    EXPECT_EQ(MclListGetName(list.get(), 0, name), 0);
    // The same kind of call with 17 in place of 16 is refused with std::invalid_argument.
    EXPECT_THROW(MclListAdd(list.get(), "/a.wav;", 17, 0, 0), std::invalid_argument);
}

} // namespace
