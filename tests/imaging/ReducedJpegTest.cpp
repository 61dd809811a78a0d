#include "PhotoFixtures.h"

#include "imaging/LoadPhoto.h"
#include "imaging/OrientPhoto.h"
#include "imaging/ScaleToFit.h"

#include <gtest/gtest.h>

using namespace imaging;
using namespace photo_fixtures;
using effects::FrameBitmap;

TEST(ReducedDecodeLevel, HalvesWhileBothSidesStayFourTimesTheFittedSize)
{
    struct Case {
        int w, h;
        FitTarget target;
        int level;
    };
    const Case cases[] = {
        {6000, 4000, {720, 480}, 2}, // fitted 720 x 480: 8x is 5760 x 3840, 16x is not
        {12000, 8000, {720, 480}, 3}, // 16x: an eighth is still twice the fitted size
        {2000, 1500, {352, 240}, 1}, // fitted 320 x 240: 4x fits, 8x does not
        {2880, 1920, {720, 480}, 1}, // exactly four times
        {1440, 960, {720, 480}, 0}, // exactly twice: a half would be only the fitted size
        {2876, 1918, {720, 480}, 0}, // fitted 719 x 480: just short of four times the height
        {750, 625, {480, 480}, 0},    {100, 80, {720, 480}, 0}, // small photos grow: never reduced
        {6000, 4000, {0, 0}, 0}, // no fitting planned
        {4000, 6000, {480, 720}, 2}, // a portrait photo turned for a landscape frame
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReducedDecodeLevel(c.w, c.h, c.target), c.level)
            << c.w << "x" << c.h << " for " << c.target.width << "x" << c.target.height;
}

TEST(FitTargetFor, ExchangesTheSidesForQuarterTurns)
{
    struct Case {
        const char* text;
        int width, height;
    };
    const Case cases[] = {{"", 720, 480},    {"0", 720, 480},   {"180", 720, 480}, {"90", 480, 720},
                          {"-90", 480, 720}, {"270", 720, 480}, {"abc", 720, 480}};
    for (const Case& c : cases) {
        const FitTarget t = FitTargetFor(720, 480, c.text);
        EXPECT_EQ(t.width, c.width) << c.text;
        EXPECT_EQ(t.height, c.height) << c.text;
    }
}

TEST(ReducedJpeg, FitsToTheSameSizeAndNearlyTheSamePixels)
{
    TempDir dir;
    const std::string path = dir.file("big.jpg");
    EncodeToFile(*FrameFromPicture(Smooth(2001, 1501), AV_PIX_FMT_YUVJ420P), AV_CODEC_ID_MJPEG,
                 path);

    Photo full, reduced;
    LoadPhoto(full, path);
    LoadPhoto(reduced, path, FitTarget{352, 240});
    EXPECT_FALSE(full.reduced());
    ASSERT_TRUE(reduced.reduced());
    EXPECT_EQ(reduced.width(), 2001);
    EXPECT_EQ(reduced.height(), 1501);
    // Twice the fitted size (319 x 240); the full size still comes from the file's header.
    EXPECT_EQ(reduced.pixels().width(), 638);
    EXPECT_EQ(reduced.pixels().height(), 480);

    FrameBitmap fromFull, fromReduced;
    ScaleToFit(full, fromFull, 352, 240);
    ScaleToFit(reduced, fromReduced, 352, 240);
    // 2001 * 240 / 1501 = 319.95, cut to 319.
    EXPECT_EQ(fromFull.width(), 319);
    EXPECT_EQ(fromFull.height(), 240);
    EXPECT_EQ(fromReduced.width(), 319);
    EXPECT_EQ(fromReduced.height(), 240);
    EXPECT_LT(MeanDifference(fromReduced, fromFull), 1.5);
    EXPECT_LE(MaxDifference(fromReduced, fromFull), 8);

    // Turned, the full size turns with the picture and the fit stays exact.
    Bitmap work;
    OrientPhoto(reduced, "90", work);
    EXPECT_EQ(reduced.width(), 1501);
    EXPECT_EQ(reduced.height(), 2001);
    EXPECT_EQ(reduced.pixels().width(), 480);
    ScaleToFit(reduced, fromReduced, 352, 240);
    EXPECT_EQ(fromReduced.width(), FitSize(1501, 2001, 352, 240).width);
    EXPECT_EQ(fromReduced.height(), 240);
}

TEST(ReducedJpeg, PngIsShrunkNotReducedAndProgressiveWorks)
{
    TempDir dir;
    const std::string png = dir.file("big.png");
    EncodeToFile(*FrameFromPicture(Smooth(400, 300), AV_PIX_FMT_RGB24), AV_CODEC_ID_PNG, png);
    Photo photo;
    LoadPhoto(photo, png, FitTarget{40, 30});
    // No reduced decode for a PNG: decoded whole, shrunk to twice the fitted size as converted.
    EXPECT_EQ(photo.width(), 400);
    EXPECT_EQ(photo.pixels().width(), 80);
    EXPECT_EQ(photo.pixels().height(), 60);

    LoadPhoto(photo, DataFile("progressive.jpg"), FitTarget{4, 3}); // 64 x 48: an eighth
    EXPECT_EQ(photo.width(), 64);
    EXPECT_EQ(photo.pixels().width(), 8);
    EXPECT_EQ(photo.pixels().height(), 6);
    EXPECT_GT(Red(photo.pixels().pixel(4, 0)), 200);
    EXPECT_GT(Blue(photo.pixels().pixel(4, 5)), 200);
}

// Below four times the fitted size no reduced decode level applies (as for a large photo in an
// HD frame), yet a JPEG with twice the pixels of twice its fitted size is still decoded in
// strips to that size, never held whole; a small one with fewer is decoded whole as before
// (for a large one see BadPhoto.DecodeMemoryIsExpectedFromAJpegHeaderOnly).
TEST(ReducedJpeg, ShrinksInStripsWithoutAReducedLevelWhenItHalvesThePixels)
{
    struct Case {
        int w, h;
        bool reduced;
        int pixelsWidth, pixelsHeight;
    };
    const Case cases[] = {
        {1300, 867, true, 704, 468}, // fitted 352 x 234: 1.13 MP against 2 x 0.33 MP
        {900, 600, false, 900, 600}, // 0.54 MP: less than twice the 704 x 468 it would shrink to
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const std::string path = dir.file("photo.jpg");
        EncodeToFile(*FrameFromPicture(Smooth(c.w, c.h), AV_PIX_FMT_YUVJ420P), AV_CODEC_ID_MJPEG,
                     path);
        ASSERT_EQ(ReducedDecodeLevel(c.w, c.h, FitTarget{352, 240}), 0);
        Photo full, shrunk;
        LoadPhoto(full, path);
        LoadPhoto(shrunk, path, FitTarget{352, 240});
        EXPECT_EQ(shrunk.reduced(), c.reduced);
        EXPECT_EQ(shrunk.width(), c.w);
        EXPECT_EQ(shrunk.height(), c.h);
        EXPECT_EQ(shrunk.pixels().width(), c.pixelsWidth);
        EXPECT_EQ(shrunk.pixels().height(), c.pixelsHeight);
        FrameBitmap fromFull, fromShrunk;
        ScaleToFit(full, fromFull, 352, 240);
        ScaleToFit(shrunk, fromShrunk, 352, 240);
        ASSERT_EQ(fromShrunk.width(), fromFull.width());
        ASSERT_EQ(fromShrunk.height(), fromFull.height());
        EXPECT_LT(MeanDifference(fromShrunk, fromFull), 1.5);
        EXPECT_LE(MaxDifference(fromShrunk, fromFull), 8);
    }
}
