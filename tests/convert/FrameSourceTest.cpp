#include "convert/VideoFrameSource.h"
#include "effects/EffectTable.h"

#include "external/MclSource.h"
#include "imaging/PngFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using namespace convert;
using effects::FrameBitmap;

namespace {

std::string writePhoto(const std::filesystem::path& dir, const std::string& name, int w, int h,
                       uint32_t colour)
{
    const std::string path = (dir / name).string();
    imaging::WritePng(FrameBitmap(w, h, colour), path);
    return path;
}

struct Request {
    bool handed; // a frame was given
    bool skip;
    bool finished;
    FrameBitmap frame; // DisplayFrame as handed over
};

class FrameSource : public ::testing::Test {
protected:
    void SetUp() override { image = MclImgCreate(); }

    // A job as a run of the conversion makes it, for VCD NTSC frames and a fixed effect.
    void start(const std::vector<std::string>& photos, int seconds, int effect)
    {
        ConversionInput input;
        input.PhotoPaths = photos;
        input.RotationTexts.assign(photos.size(), "");
        input.Format = DiscFormat::VCD;
        input.Tv = TvSystem::NTSC;
        input.SecondsPerPhoto = seconds;
        ConversionOptions options;
        options.FixedEffect = effect;
        options.Seed = 1;
        job.emplace(input, ComputePlan(input), options, nullptr);
        MclImgRedim(image.get(), 352, 240, 24);
    }

    std::vector<Request> requests(int count)
    {
        std::vector<Request> out;
        for (int i = 0; i < count; ++i) {
            MclSource source;
            NextVideoFrame(*job, &source, image.get());
            out.push_back(
                {source.image != nullptr, source.skip, source.finished, job->DisplayFrame});
        }
        return out;
    }

    testing_helpers::TempDir tempDir;
    std::filesystem::path dir = tempDir.path();
    MclImagePtr image;
    std::optional<ConversionJob> job;
};

} // namespace

TEST_F(FrameSource, OnePhotoFiveSecondsNtsc)
{
    // "Reveal from left" at 2, 4, ... 100 from black; 150 hold frames; one change request
    // that skips and hands the same picture once more; then only "finished".
    // 320 x 240 is 4:3 in square pixels: it fills the 352 x 240 frame as the TV shows it.
    start({writePhoto(dir, "a.png", 320, 240, 0xff0000)}, 5, 5);
    const auto r = requests(204);
    for (int i = 0; i < 201; ++i) {
        ASSERT_TRUE(r[size_t(i)].handed) << i;
        ASSERT_FALSE(r[size_t(i)].finished) << i;
        ASSERT_EQ(r[size_t(i)].skip, i == 200) << i;
    }
    // Frame 0 is progress 2: X = MulDiv(352, 2, 100) = 7 columns revealed.
    EXPECT_EQ(r[0].frame.pixel(6, 100), 0xff0000u);
    EXPECT_EQ(r[0].frame.pixel(7, 100), 0u);
    EXPECT_EQ(r[24].frame.pixel(175, 10), 0xff0000u); // progress 50: X = 176
    EXPECT_EQ(r[24].frame.pixel(176, 10), 0u);
    EXPECT_EQ(r[49].frame, job->Incoming.Frame);
    EXPECT_EQ(r[200].frame, job->Incoming.Frame);
    for (int i = 201; i < 204; ++i)
        EXPECT_TRUE(r[size_t(i)].finished && !r[size_t(i)].handed) << i;
}

TEST_F(FrameSource, SecondTransitionHasFortyNineFramesFromProgressFour)
{
    start({writePhoto(dir, "a.png", 320, 240, 0xff0000),
           writePhoto(dir, "b.png", 320, 240, 0x00ff00)},
          1, 5);
    const int hold = 30; // 1 s at 29.97, rounded
    const auto r = requests(50 + hold + 1 + 49 + hold + 1 + 1);
    // The change request after the first hold still shows photo 1 in full.
    EXPECT_EQ(r[size_t(50 + hold)].frame.pixel(351, 239), 0xff0000u);
    EXPECT_FALSE(r[size_t(50 + hold)].skip);
    // The next frame is progress 4 of the second transition: X = 14 columns of green.
    const FrameBitmap& first = r[size_t(50 + hold + 1)].frame;
    EXPECT_EQ(first.pixel(13, 5), 0x00ff00u);
    EXPECT_EQ(first.pixel(14, 5), 0xff0000u);
    // 49 transition frames end on photo 2 in full.
    EXPECT_EQ(r[size_t(50 + hold + 49)].frame.pixel(351, 0), 0x00ff00u);
    EXPECT_EQ(r[size_t(50 + hold + 48)].frame.pixel(351, 0), 0xff0000u);
    // 2 x (50 + 30) frames, plus the skipped one.
    const size_t last = 2 * (50 + hold);
    EXPECT_TRUE(r[last].skip);
    EXPECT_TRUE(r[last + 1].finished);
}

TEST_F(FrameSource, PortraitPhotoIsCentredBetweenBlackBars)
{
    // 120 x 240 fits the 320 x 240 picture the TV shows at 120 x 240; the frame's pixels are
    // narrower (352 across the same width), so it takes 132 columns, centred at 110..241.
    start({writePhoto(dir, "p.png", 120, 240, 0x0000ff)}, 1, 5);
    EXPECT_EQ(job->FittedRect, (effects::Rect{0, 0, 132, 240}));
    EXPECT_EQ(job->Incoming.Target, (effects::Rect{110, 0, 242, 240}));
    EXPECT_EQ(job->Incoming.Frame.pixel(109, 100), 0u);
    EXPECT_EQ(job->Incoming.Frame.pixel(110, 100), 0x0000ffu);
    EXPECT_EQ(job->Incoming.Frame.pixel(241, 100), 0x0000ffu);
    EXPECT_EQ(job->Incoming.Frame.pixel(242, 100), 0u);
}

TEST_F(FrameSource, EffectNumbersStayInTheTable)
{
    start({writePhoto(dir, "a.png", 32, 24, 1)}, 1, 0);
    job->Options.Seed.reset();
    for (int i = 0; i < 2000; ++i) {
        ChooseEffect(*job);
        ASSERT_GE(job->EffectNumber, 1);
        ASSERT_LE(job->EffectNumber, effects::EffectCount);
    }
}
