// Fitting a photo into the 4:3 picture a television shows of a disc frame, and the size the
// reduced JPEG decode must keep for it.

#include "imaging/DisplayFit.h"
#include "imaging/LoadPhoto.h"

#include <gtest/gtest.h>

#include <vector>

using namespace imaging;
using effects::Rect;

namespace {

// The six disc frames: VCD, SVCD and DVD in NTSC and PAL.
const FittedSize kFrames[]
    = {{352, 240}, {352, 288}, {480, 480}, {480, 576}, {720, 480}, {720, 576}};

} // namespace

TEST(DisplayFit, DisplayBoxIsFourToThreeAndKeepsTheRows)
{
    const FittedSize expected[]
        = {{320, 240}, {384, 288}, {640, 480}, {768, 576}, {640, 480}, {768, 576}};
    for (size_t i = 0; i < std::size(kFrames); ++i)
        EXPECT_EQ(DisplayBoxOf(kFrames[i].width, kFrames[i].height), expected[i])
            << kFrames[i].width << "x" << kFrames[i].height;
}

TEST(DisplayFit, PlacesThePhotoInTheDisplayBoxThenInFrameColumns)
{
    struct Case {
        int w, h, W, H;
        Rect display, frame;
    };
    const Case cases[] = {
        // A 4:3 photo fills every frame, whatever the shape of its pixels.
        {1600, 1200, 720, 480, {0, 0, 640, 480}, {0, 0, 720, 480}},
        {1600, 1200, 480, 576, {0, 0, 768, 576}, {0, 0, 480, 576}},
        // 16:9 is 640 x 360 on the TV; the rows stay 360 in the frame.
        {1920, 1080, 720, 480, {0, 60, 640, 420}, {0, 60, 720, 420}},
        {1920, 1080, 480, 576, {0, 72, 768, 504}, {0, 72, 480, 504}},
        // 120 display columns are 120 * 352 / 320 = 132 frame columns.
        {50, 100, 352, 240, {100, 0, 220, 240}, {110, 0, 242, 240}},
        // 324 * 480 / 768 = 202.5 rounds up to 203; the odd spare column goes right.
        {1080, 1920, 480, 576, {222, 0, 546, 576}, {138, 0, 341, 576}},
        // A sliver keeps no rows, as FitSize gives it.
        {3000, 1, 720, 480, {0, 240, 640, 240}, {0, 240, 720, 240}},
    };
    for (const Case& c : cases) {
        const PhotoPlacement p = PlaceByDisplay(c.w, c.h, c.W, c.H);
        EXPECT_EQ(p.DisplayTarget, c.display) << c.w << "x" << c.h << " into " << c.W << "x" << c.H;
        EXPECT_EQ(p.FrameTarget, c.frame) << c.w << "x" << c.h << " into " << c.W << "x" << c.H;
        EXPECT_EQ(p.FrameBox, (FittedSize{c.W, c.H}));
    }
}

TEST(DisplayFit, PixelPlacementIsTheSquarePixelFitSeenOnTheTv)
{
    struct Case {
        int w, h, W, H;
        Rect frame, display;
    };
    const Case cases[] = {
        // 16 * 320 / 352 = 14.5 rounds to 15; 336 * 320 / 352 = 305.5 to 305 (305.45...).
        {1600, 1200, 352, 240, {16, 0, 336, 240}, {15, 0, 305, 240}},
        {1920, 1080, 480, 576, {0, 153, 480, 423}, {0, 153, 768, 423}},
        {50, 100, 352, 240, {116, 0, 236, 240}, {105, 0, 215, 240}},
    };
    for (const Case& c : cases) {
        const PhotoPlacement p = PlaceByPixels(c.w, c.h, c.W, c.H);
        EXPECT_EQ(p.FrameTarget, c.frame) << c.w << "x" << c.h << " into " << c.W << "x" << c.H;
        EXPECT_EQ(p.DisplayTarget, c.display) << c.w << "x" << c.h << " into " << c.W << "x" << c.H;
    }
}

TEST(DisplayFit, ReducedDecodeStillCoversTheFrameTarget)
{
    // Photo shapes from a panorama to a tall portrait, at sizes where the decode level
    // changes; a reduced decode (sides rounded up) must keep at least the pixels the photo
    // takes in the frame, or the resample would enlarge a needlessly small picture.
    std::vector<FittedSize> photos;
    for (int w = 700; w <= 9000; w += 97)
        for (const double aspect : {0.5, 0.75, 1.0, 4.0 / 3, 1.5, 16.0 / 9, 3.0})
            photos.push_back({w, int(w / aspect)});
    for (const FittedSize& frame : kFrames) {
        const FittedSize box = DecodeBoxForDisplay(frame.width, frame.height);
        for (const FittedSize& ph : photos) {
            const int level = ReducedDecodeLevel(ph.width, ph.height, {box.width, box.height});
            if (level == 0)
                continue; // decoded whole: a smaller photo is enlarged whatever the box
            const int reducedW = (ph.width + (1 << level) - 1) >> level;
            const int reducedH = (ph.height + (1 << level) - 1) >> level;
            const Rect t
                = PlaceByDisplay(ph.width, ph.height, frame.width, frame.height).FrameTarget;
            ASSERT_GE(reducedW, t.width())
                << ph.width << "x" << ph.height << " for " << frame.width << "x" << frame.height;
            ASSERT_GE(reducedH, t.height())
                << ph.width << "x" << ph.height << " for " << frame.width << "x" << frame.height;
        }
    }
    // And it does reduce, keeping twice the fitted size: a 4000 x 3000 photo is decoded at
    // 1/2 for DVD and SVCD, 1/4 for VCD.
    const int expected[] = {2, 2, 1, 1, 1, 1};
    for (size_t i = 0; i < std::size(kFrames); ++i) {
        const FittedSize box = DecodeBoxForDisplay(kFrames[i].width, kFrames[i].height);
        EXPECT_EQ(ReducedDecodeLevel(4000, 3000, {box.width, box.height}), expected[i])
            << kFrames[i].width << "x" << kFrames[i].height;
    }
}
