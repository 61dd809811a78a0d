#include "PhotoFixtures.h"

#include "imaging/LoadPhoto.h"

#include <gtest/gtest.h>

using namespace imaging;
using namespace photo_fixtures;
using effects::FrameBitmap;

namespace {

// A JPEG cut at about half its size shows its upper part as the whole file does, the rest mid
// grey (not the green that undecoded zero chroma gives), and is marked incomplete.
TEST(TruncatedJpeg, UpperPartRightLowerPartGreyAndMarkedIncomplete)
{
    TempDir dir;
    const std::string full = dir.file("full.jpg"), cut = dir.file("cut.jpg");
    EncodeToFile(*FrameFromPicture(Smooth(320, 240), AV_PIX_FMT_YUVJ420P), AV_CODEC_ID_MJPEG, full);
    std::vector<uint8_t> bytes = ReadBytes(full);
    bytes.resize(bytes.size() / 2);
    WriteBytes(cut, bytes);

    const Photo whole = ReadPhoto(full), half = ReadPhoto(cut);
    EXPECT_FALSE(whole.incomplete());
    ASSERT_TRUE(half.incomplete());
    ASSERT_EQ(half.width(), 320);
    ASSERT_EQ(half.height(), 240);
    const FrameBitmap& a = whole.pixels();
    const FrameBitmap& b = half.pixels();
    int sameRows = 0, greyRows = 0;
    for (int y = 0; y < 240; ++y) {
        bool same = true, grey = true;
        for (int x = 0; x < 320; ++x) {
            same = same && a.row(y)[x] == b.row(y)[x];
            const uint32_t p = b.row(y)[x];
            grey = grey && Red(p) == 128 && Green(p) == 128 && Blue(p) == 128;
        }
        // Rows are decoded from the top: the decoded ones come first, the grey ones last.
        if (same) {
            EXPECT_EQ(greyRows, 0) << "row " << y;
        }
        sameRows += same;
        greyRows += grey;
    }
    EXPECT_GE(sameRows, 48);
    EXPECT_GE(greyRows, 48);
    EXPECT_GE(sameRows + greyRows, 240 - 16); // at most one row of blocks in between
}

} // namespace
