// A busy photo held still on a DVD or an SVCD: the bits that the disc's minimum rate forces
// go into the picture, not into zero stuffing (at the encoder's usual quantiser floor a
// quarter of such a file was stuffing), and each group's frames come closer to the photo.

#include "TestSlideshow.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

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

// Bytes in runs of eight or more zero bytes: the encoder's stuffing (start codes have two).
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
    // The video stream alone: the silent sound track's frames are runs of zeros too.
    if (!toolAvailable("ffmpeg"))
        GTEST_SKIP() << "ffmpeg is not installed";
    const CommandResult copied
        = runCommand("ffmpeg -nostdin -v error -i " + shellQuote(dir.file("still.mpg"))
                     + " -map 0:v:0 -c copy -f mpeg2video " + shellQuote(dir.file("video.m2v")));
    ASSERT_EQ(copied.exitCode, 0) << copied.output;
    EXPECT_LT(zeroStuffingShare(readFile(dir.file("video.m2v"))), 0.05);
}

// The luma the photo's pixels stand for (studio range).
std::vector<double> photoLuma(const Profile& profile)
{
    effects::FrameBitmap frame(profile.width, profile.height);
    busyStill(frame, 0);
    std::vector<double> luma;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const uint32_t p = frame.row(y)[x];
            const int r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
            luma.push_back(16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255);
        }
    return luma;
}

// Each decoded frame's luma PSNR against the photo (the luma plane leads each frame).
std::vector<double> framePsnr(const std::string& path, const Profile& profile)
{
    const CommandResult decoded = runCommand("ffmpeg -nostdin -v error -i " + shellQuote(path)
                                             + " -f rawvideo -pix_fmt yuv420p -");
    const std::vector<double> photo = photoLuma(profile);
    const size_t frameBytes = photo.size() * 3 / 2;
    std::vector<double> psnr;
    for (size_t at = 0; at + frameBytes <= decoded.output.size(); at += frameBytes) {
        double error = 0;
        for (size_t i = 0; i < photo.size(); ++i) {
            const double d = uint8_t(decoded.output[at + i]) - photo[i];
            error += d * d;
        }
        psnr.push_back(10 * std::log10(255.0 * 255.0 * double(photo.size()) / error));
    }
    return psnr;
}

// Within a group the I-frame codes the photo and the P-frames after it refine it: the
// group's last frame is closer to the photo than its first, and no frame falls back. (An
// SVCD's lower minimum rate refills the buffer after the I-frame more slowly, which leaves
// fewer frames of the group to refine it.)
TEST_P(StillPicture, EachGroupRefinesThePictureWithoutFallingBack)
{
    if (!toolAvailable("ffmpeg"))
        GTEST_SKIP() << "ffmpeg is not installed";
    TempDir dir;
    Slideshow show(profileNamed(GetParam()));
    const int group = show.profile.gopLength;
    show.frames = 4 * group;
    show.draw = busyStill;
    ASSERT_EQ(show.convert(dir.file("still.mpg"), true), MclResult::Finished);
    const std::vector<double> psnr = framePsnr(dir.file("still.mpg"), show.profile);
    ASSERT_EQ(psnr.size(), size_t(show.frames));
    const double gain = show.profile.disc == "DVD" ? 1.5 : 0.3; // dB
    // The first group opens on a picture the quantiser does not know yet; the second
    // follows its start-up.
    for (int start = 2 * group; start + group <= show.frames; start += group) {
        EXPECT_GT(psnr[size_t(start + group - 1)], psnr[size_t(start)] + gain)
            << "group from frame " << start;
        for (int n = start + 1; n < start + group; ++n)
            EXPECT_GT(psnr[size_t(n)], psnr[size_t(n - 1)] - 0.05) << "frame " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, StillPicture,
                         ::testing::Values("DVD-NTSC", "DVD-PAL", "SVCD-NTSC", "SVCD-PAL"),
                         [](const auto& test) {
                             std::string name = test.param;
                             name.erase(name.find('-'), 1);
                             return name;
                         });

} // namespace
