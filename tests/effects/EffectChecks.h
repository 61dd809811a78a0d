#pragma once

// Checks shared by the family tests: what an effect shows, and the state of the shared
// generator.

#include "TestBitmaps.h"

#include "effects/EffectTable.h"
#include "effects/Random.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>

namespace testing_helpers {

// The generator state after n more draws from seed; the generator itself is left as it was.
inline uint32_t SeedAfter(uint32_t seed, long n)
{
    const uint32_t saved = effects::RandSeed;
    effects::RandSeed = seed;
    for (long i = 0; i < n; ++i)
        effects::Random(0);
    const uint32_t after = effects::RandSeed;
    effects::RandSeed = saved;
    return after;
}

// Effect `index` drawn over the whole of a copy of start at progress, with step 10 unless
// given.
inline effects::FrameBitmap RunEffect(int index, const effects::FrameBitmap& start,
                                      const effects::FrameBitmap& image, int progress,
                                      int step = 10)
{
    effects::FrameBitmap display = start;
    const effects::Rect whole{0, 0, image.width(), image.height()};
    effects::EffectTable[index].Proc(display, image, whole, step, progress);
    return display;
}

inline std::string At(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Runs effect `index` from a Display of Numbered(.., 1) to an Image of Numbered(.., 2), which
// differ in every pixel, and checks that exactly the pixels `shown` says take the Image and
// all others keep their value. Returns the first wrong pixel, or "".
inline std::string CheckShown(int index, int w, int h, int step, int progress,
                              const std::function<bool(int, int)>& shown)
{
    effects::FrameBitmap display = Numbered(w, h, 1);
    const effects::FrameBitmap before = display, image = Numbered(w, h, 2);
    effects::EffectTable[index].Proc(display, image, {0, 0, w, h}, step, progress);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool want = shown(x, y);
            if (display.pixel(x, y) != (want ? image : before).pixel(x, y))
                return "pixel " + At(x, y) + (want ? " should show the Image" : " should be kept");
        }
    return "";
}

inline bool All(int, int)
{
    return true;
}
inline bool None(int, int)
{
    return false;
}

// One row of a table of CheckShown cases.
struct CoverageCase {
    int index, w, h, step, progress;
    std::function<bool(int, int)> shown;
    const char* what;
};

inline void PrintTo(const CoverageCase& c, std::ostream* os)
{
    *os << c.what;
}

// Bitmaps too small for the band size (S 0) and a Step so large that a period is 0 must
// neither divide by zero nor loop; with endsOnImage the effect also ends on the Image.
inline void ExpectTinyBitmapsEndOnTheImage(std::initializer_list<int> members,
                                           bool endsOnImage = true)
{
    const int sizes[][2] = {{1, 1}, {2, 3}, {7, 1}, {1, 7}, {3, 2}};
    for (int index : members)
        for (const auto& sz : sizes)
            for (int step : {1, 10, 100})
                for (int progress : {0, 1, 50, 99, 100}) {
                    effects::FrameBitmap display = Numbered(sz[0], sz[1], 1);
                    const effects::FrameBitmap image = Numbered(sz[0], sz[1], 2);
                    effects::EffectTable[index].Proc(display, image, {0, 0, sz[0], sz[1]}, step,
                                                     progress);
                    if (progress == 100 && endsOnImage) {
                        EXPECT_TRUE(display == image) << "effect " << index << ", " << sz[0] << "x"
                                                      << sz[1] << ", step " << step;
                    }
                }
}

} // namespace testing_helpers
