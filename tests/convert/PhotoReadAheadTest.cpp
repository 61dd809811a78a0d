// The photos of a run read ahead on a thread of their own: taken in order, each error at its
// own photo, and no photo read sooner than the depth allows.

#include "convert/PhotoReadAhead.h"

#include "imaging/PngFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

using namespace convert;

namespace {

constexpr int kFrameWidth = 64;
constexpr int kFrameHeight = 48;

class PhotoReadAheadTest : public ::testing::Test {
protected:
    // A plain 32 x 24 photo of one grey level: it fills the middle of the frame.
    std::string photo(const std::string& name, uint8_t grey)
    {
        const std::string path = (dir_.path() / name).string();
        imaging::WritePng(effects::FrameBitmap(32, 24, effects::Bgr(grey, grey, grey)), path);
        return path;
    }

    ConversionInput input(std::vector<std::string> paths)
    {
        ConversionInput in;
        in.RotationTexts.resize(paths.size());
        in.PhotoPaths = std::move(paths);
        in.Fit = FitMode::Pixels;
        return in;
    }

    static uint8_t middleGrey(const PhotoFrame& frame)
    {
        return uint8_t(frame.Frame.row(kFrameHeight / 2)[kFrameWidth / 2] & 0xff);
    }

    testing_helpers::TempDir dir_;
};

TEST_F(PhotoReadAheadTest, PhotosComeInTheirOrderAtEveryDepth)
{
    const std::vector<uint8_t> greys = {20, 60, 100, 140, 180};
    std::vector<std::string> paths;
    for (size_t i = 0; i < greys.size(); ++i)
        paths.push_back(photo("p" + std::to_string(i) + ".png", greys[i]));
    for (size_t readers : {1, 2, 3})
        for (size_t depth : {1, 2, 4, 9}) {
            SCOPED_TRACE(std::to_string(readers) + " readers, depth " + std::to_string(depth));
            PhotoReadAhead photos(input(paths), kFrameWidth, kFrameHeight,
                                  {.Depth = depth, .Readers = readers});
            for (size_t i = 0; i < greys.size(); ++i)
                EXPECT_EQ(middleGrey(photos.take(i)), greys[i]);
        }
}

TEST_F(PhotoReadAheadTest, AnErrorComesOutWithItsOwnPhotoOnly)
{
    const std::string broken = (dir_.path() / "broken.png").string();
    std::FILE* f = std::fopen(broken.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("not a picture", f);
    std::fclose(f);
    PhotoReadAhead photos(input({photo("a.png", 50), broken, photo("c.png", 150)}), kFrameWidth,
                          kFrameHeight, {});
    EXPECT_EQ(middleGrey(photos.take(0)), 50);
    try {
        photos.take(1);
        FAIL() << "the broken photo was taken";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("broken.png"), std::string::npos) << e.what();
    }
    EXPECT_EQ(middleGrey(photos.take(2)), 150);
}

TEST_F(PhotoReadAheadTest, NoPhotoIsReadBeforeTheDepthAllows)
{
    // Depth 1: photo 2 is read only once photo 1 is taken, so a change to its file made
    // before that is what comes out, however many readers there are.
    const std::string third = photo("c.png", 90);
    PhotoReadAhead photos(input({photo("a.png", 30), photo("b.png", 60), third}), kFrameWidth,
                          kFrameHeight, {.Depth = 1, .Readers = 2});
    EXPECT_EQ(middleGrey(photos.take(0)), 30);
    photo("c.png", 200);
    EXPECT_EQ(middleGrey(photos.take(1)), 60);
    EXPECT_EQ(middleGrey(photos.take(2)), 200);
}

TEST_F(PhotoReadAheadTest, TakingOutOfOrderOrStoppingEarlyIsSafe)
{
    const std::vector<std::string> paths
        = {photo("a.png", 10), photo("b.png", 20), photo("c.png", 30)};
    {
        PhotoReadAhead photos(input(paths), kFrameWidth, kFrameHeight, {});
        EXPECT_THROW(photos.take(1), std::logic_error);
        EXPECT_EQ(middleGrey(photos.take(0)), 10);
        EXPECT_THROW(photos.take(0), std::logic_error);
    } // destroyed with photos read and not taken, and maybe one being read
    PhotoReadAhead untouched(input(paths), kFrameWidth, kFrameHeight, {.Depth = 3});
}

} // namespace
