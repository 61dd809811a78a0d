// Properties every one of the 150 effects must have, checked over the whole table.

#include "TestBitmaps.h"

#include "effects/EffectTable.h"
#include "effects/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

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

// Effects that cover R with the Image at Progress 100 only up to a pixel of stretch (13, 30,
// 56, 57) or leave strips uncovered where the frame is not a multiple of their grid (117,
// 142).
const std::set<int> kNotExactAtHundred = {13, 30, 56, 57, 117, 142};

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

INSTANTIATE_TEST_SUITE_P(Table, EveryEffect, ::testing::Range(1, EffectCount + 1),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "effect" + std::to_string(param.param);
                         });
