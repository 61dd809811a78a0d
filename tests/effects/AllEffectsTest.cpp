// Properties every one of the 150 effects must have, checked over the whole table.

#include "TestBitmaps.h"

#include "effects/EffectTable.h"
#include "effects/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

using namespace effects;
using namespace testing_helpers;

namespace {

constexpr uint8_t kOld = 1, kNew = 2;

FrameBitmap draw(int index, const FrameBitmap& start, const FrameBitmap& image, int step,
                 int progress)
{
    FrameBitmap display = start;
    EffectTable[index].Proc(display, image, Rect{0, 0, image.width(), image.height()}, step,
                            progress);
    return display;
}

// Effects that, on frames up to the disc sizes, cover R with the Image at Progress 100 only
// up to a pixel of stretch (13, 30, 56, 57) or leave strips uncovered where the frame is not
// a multiple of their grid (117, 142). Larger frames end exactly on the Image.
const std::set<int> kNotExactAtHundred = {13, 30, 56, 57, 117, 142};

// Whether each colour byte of v lies between those of a and b.
bool FadeBytesBetween(uint32_t v, uint32_t a, uint32_t b)
{
    for (int shift : {0, 8, 16}) {
        const uint32_t c = (v >> shift) & 0xff, ca = (a >> shift) & 0xff, cb = (b >> shift) & 0xff;
        if (c < std::min(ca, cb) || c > std::max(ca, cb))
            return false;
    }
    return true;
}

// The first pixel of out that is neither the Image's nor (kept in place, or moved by a push)
// the start's, or "" when there is none. Fade mixes colours: each of its colour bytes must lie
// between the start's and the Image's at that place.
std::string FirstForeignPixel(int index, const FrameBitmap& out, const FrameBitmap& start)
{
    const bool moves = index >= 128 && index <= 135;
    for (int y = 0; y < out.height(); ++y) {
        const uint32_t* o = out.row(y);
        const uint32_t* s = start.row(y);
        for (int x = 0; x < out.width(); ++x) {
            const uint32_t v = o[x];
            bool ok;
            if (index == 118)
                ok = Salt(v) == kOld
                    && FadeBytesBetween(v, s[x],
                                        (uint32_t(kNew) << 24) | (uint32_t(y) << 12) | uint32_t(x));
            else
                ok = (Salt(v) == kNew || (moves ? Salt(v) == kOld : v == s[x]))
                    && CoordX(v) < out.width() && CoordY(v) < out.height();
            if (!ok)
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
        }
    }
    return "";
}

class EveryEffect : public ::testing::TestWithParam<int> { };

} // namespace

TEST_P(EveryEffect, TinyBitmapsNeverCrashOrWriteForeignPixels)
{
    const int index = GetParam();
    const int sizes[][2] = {{1, 1}, {2, 3}, {7, 1}, {1, 7}, {3, 2}, {5, 5}};
    for (const auto& size : sizes)
        for (int step : {10, 1, 100})
            for (int progress : {0, 1, 50, 99, 100}) {
                const FrameBitmap start = Coordinates(size[0], size[1], kOld);
                const FrameBitmap image = Coordinates(size[0], size[1], kNew);
                RandSeed = 7;
                const FrameBitmap out = draw(index, start, image, step, progress);
                if (index == 118)
                    continue; // Fade mixes colours; its pixels are checked on their own
                // The push effects move the Display's own pixels; all others keep them in place.
                const bool moves = index >= 128 && index <= 135;
                for (int y = 0; y < out.height(); ++y)
                    for (int x = 0; x < out.width(); ++x) {
                        const uint32_t v = out.pixel(x, y);
                        ASSERT_TRUE(Salt(v) == kNew
                                    || (moves ? Salt(v) == kOld : v == start.pixel(x, y)))
                            << "effect " << index << " size " << size[0] << "x" << size[1]
                            << " step " << step << " progress " << progress << " pixel " << x << ","
                            << y;
                        ASSERT_LT(CoordX(v), out.width());
                        ASSERT_LT(CoordY(v), out.height());
                    }
            }
}

TEST_P(EveryEffect, ProgressHundredShowsTheImage)
{
    const int index = GetParam();
    for (auto [w, h] : {std::pair{90, 60}, std::pair{60, 90}, std::pair{88, 72}}) {
        const FrameBitmap start = Coordinates(w, h, kOld);
        const FrameBitmap image = Coordinates(w, h, kNew);
        RandSeed = 11;
        const FrameBitmap out = draw(index, start, image, 10, 100);
        if (index == 118) { // Fade keeps the Display's fourth byte
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(out.pixel(x, y) & 0xffffff, image.pixel(x, y) & 0xffffff);
        } else if (!kNotExactAtHundred.count(index)) {
            EXPECT_EQ(out, image) << "effect " << index << " " << EffectTable[index].Name << " at "
                                  << w << "x" << h;
        }
    }
}

TEST_P(EveryEffect, DrawingAtHundredAgainChangesNothing)
{
    // A held photo is drawn at Progress 100 frame after frame: the picture must stay put.
    const int index = GetParam();
    const FrameBitmap start = Coordinates(72, 57, kOld), image = Coordinates(72, 57, kNew);
    RandSeed = 3;
    const FrameBitmap once = draw(index, start, image, 10, 100);
    const FrameBitmap twice = draw(index, once, image, 10, 100);
    EXPECT_EQ(once, twice) << "effect " << index;
}

TEST_P(EveryEffect, SameGeneratorStateSamePixels)
{
    const int index = GetParam();
    const FrameBitmap start = Coordinates(80, 50, kOld), image = Coordinates(80, 50, kNew);
    for (int progress : {10, 50, 90}) {
        RandSeed = 123456;
        const FrameBitmap a = draw(index, start, image, 10, progress);
        const uint32_t after = RandSeed;
        RandSeed = 123456;
        const FrameBitmap b = draw(index, start, image, 10, progress);
        EXPECT_EQ(a, b) << "effect " << index << " progress " << progress;
        EXPECT_EQ(RandSeed, after) << "effect " << index;
    }
}

TEST_P(EveryEffect, HdFramesShowOnlyTheirTwoPicturesAndEndOnTheImage)
{
    // The MP4 profiles' sizes. The frames of one transition are drawn on the same Display, as
    // a conversion draws them; every frame may hold only pixels of the two pictures, and the
    // last one is exactly the Image, for every effect.
    const int index = GetParam();
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        const FrameBitmap start = Coordinates(w, h, kOld), image = Coordinates(w, h, kNew);
        FrameBitmap display = start;
        RandSeed = 29;
        for (int progress : {1, 10, 25, 50, 75, 99, 100}) {
            EffectTable[index].Proc(display, image, Rect{0, 0, w, h}, 10, progress);
            const std::string foreign = FirstForeignPixel(index, display, start);
            ASSERT_EQ(foreign, "")
                << "effect " << index << " at " << w << "x" << h << " progress " << progress;
        }
        if (index == 118) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(display.pixel(x, y) & 0xffffff, image.pixel(x, y) & 0xffffff);
        } else {
            EXPECT_TRUE(display == image)
                << "effect " << index << " " << EffectTable[index].Name << " at " << w << "x" << h;
        }
    }
}

TEST(EffectsShortOfTheImage, KeepTheirPixelsOnDiscFramesAndEndOnTheImageAbove)
{
    // 720 x 576 is the largest disc frame; one pixel wider or higher is not.
    for (int index : kNotExactAtHundred)
        for (auto [w, h, exact] : {std::tuple{720, 576, false}, std::tuple{721, 576, true},
                                   std::tuple{720, 577, true}, std::tuple{352, 240, false}}) {
            const FrameBitmap start = Coordinates(w, h, kOld), image = Coordinates(w, h, kNew);
            RandSeed = 1;
            EXPECT_EQ(draw(index, start, image, 10, 100) == image, exact)
                << "effect " << index << " at " << w << "x" << h;
        }
}

INSTANTIATE_TEST_SUITE_P(Table, EveryEffect, ::testing::Range(1, EffectCount + 1),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "effect" + std::to_string(param.param);
                         });
