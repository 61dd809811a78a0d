// A busy photo held still on a DVD: the bits that the disc's minimum rate forces go into the
// picture, not into zero stuffing (at the encoder's usual quantiser floor a quarter of such a
// file was stuffing).

#include "TestSlideshow.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace testsupport;

namespace {

// Smooth colour fields under fine grain, the same in every frame.
void busyStill(effects::FrameBitmap& frame, int)
{
    std::mt19937 random(5);
    std::normal_distribution<double> grain(0.0, 16.0);
    auto level = [&](double v) {
        return static_cast<uint8_t>(std::lround(std::fmin(255, std::fmax(0, v + grain(random)))));
    };
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            frame.row(y)[x] = effects::Bgr(level(128 + 90 * std::sin(x * 0.02 + y * 0.01)),
                                           level(110 + 80 * std::cos(y * 0.03)),
                                           level(60 + 150.0 * x / frame.width()));
}

// Bytes in runs of eight or more zero bytes: the encoder's stuffing (start codes have two,
// the program stream's own padding is 0xff).
double zeroStuffingShare(const std::string& bytes)
{
    size_t zeros = 0, run = 0;
    for (const char b : bytes) {
        run = b == 0 ? run + 1 : 0;
        if (run == 8)
            zeros += 8;
        else if (run > 8)
            ++zeros;
    }
    return double(zeros) / double(bytes.size());
}

class StillPicture : public ::testing::TestWithParam<std::string> { };

TEST_P(StillPicture, MinimumRateIsSpentOnThePictureNotOnStuffing)
{
    TempDir dir;
    Slideshow show(profileNamed(GetParam()));
    show.frames = 3 * show.profile.gopLength;
    show.draw = busyStill;
    ASSERT_EQ(show.convert(dir.file("still.mpg"), true), MclResult::Finished);
    EXPECT_LT(zeroStuffingShare(readFile(dir.file("still.mpg"))), 0.10);
}

INSTANTIATE_TEST_SUITE_P(Profiles, StillPicture, ::testing::Values("DVD-NTSC", "DVD-PAL"),
                         [](const auto& test) {
                             std::string name = test.param;
                             name.erase(name.find('-'), 1);
                             return name;
                         });

} // namespace
