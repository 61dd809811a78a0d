// The spectrum behind the visualisation area: band levels from played sound, and the bars.

#include "PvMp3Fixtures.h"

#include "external/pvmp3/PvMp3.h"
#include "external/pvmp3/Spectrum.h"
#include "external/pvmp3/VisualBars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

using namespace pvmp3_test;
using namespace std::chrono_literals;

namespace {

// kBands is also the band count passed to pvInitMp3 below; kWindow is the number of samples in
// each analysed window.
constexpr int kBands = 32;
constexpr size_t kWindow = 2048;

// One window of a sine wave; 1000 Hz at 44100 Hz gives 2048 * 1000 / 44100, about 46.4 cycles.
std::vector<float> toneSamples(double frequency, double amplitude, int rate = 44100)
{
    std::vector<float> samples(kWindow);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i]
            = float(amplitude * std::sin(2 * std::numbers::pi * frequency * double(i) / rate));
    return samples;
}

std::vector<float> bandLevels(const std::vector<float>& samples, int rate = 44100)
{
    // Prefilled with -1 so that a band computeBandLevels leaves unwritten fails the range checks.
    std::vector<float> levels(kBands, -1.0f);
    pvmp3::computeBandLevels(samples.data(), samples.size(), rate, levels.data(), kBands);
    return levels;
}

float loudest(const std::vector<float>& levels)
{
    return *std::max_element(levels.begin(), levels.end());
}

int loudestBand(const std::vector<float>& levels)
{
    // Ties go to the lowest band, since max_element returns the first maximum.
    return int(std::max_element(levels.begin(), levels.end()) - levels.begin());
}

TEST(BandLevels, SilenceIsZeroEverywhere)
{
    for (float level : bandLevels(std::vector<float>(kWindow, 0.0f)))
        EXPECT_EQ(level, 0.0f);
}

TEST(BandLevels, HigherTonesLightHigherBandsOnly)
{
    int previous = -1;
    // Each frequency is roughly four times the last, so the loudest band must move strictly upward
    // each time.
    for (double frequency : {60.0, 250.0, 1000.0, 4000.0, 12000.0}) {
        const std::vector<float> levels = bandLevels(toneSamples(frequency, 0.9));
        const int band = loudestBand(levels);
        EXPECT_GT(band, previous) << frequency;
        EXPECT_GT(levels[size_t(band)], 0.9f) << frequency;
        // A pure tone leaves the far end of the spectrum dark.
        const size_t farEnd = frequency < 2000 ? kBands - 1 : 0;
        EXPECT_EQ(levels[farEnd], 0.0f) << frequency;
        for (float level : levels) {
            EXPECT_GE(level, 0.0f);
            EXPECT_LE(level, 1.0f);
        }
        previous = band;
    }
}

// Levels span 60 dB: full scale is 1, 40 dB down a third, 70 dB down nothing.
TEST(BandLevels, LoudnessScale)
{
    EXPECT_NEAR(loudest(bandLevels(toneSamples(1000, 1.0))), 1.0f, 0.05f);
    // An amplitude of 0.01 is 20 * log10(0.01) = -40 dB, which leaves 20 of the 60 dB span: 20 /
    // 60 = 1/3.
    EXPECT_NEAR(loudest(bandLevels(toneSamples(1000, 0.01))), 1.0f / 3, 0.05f);
    EXPECT_EQ(loudest(bandLevels(toneSamples(1000, std::pow(10.0, -70.0 / 20)))), 0.0f);
}

TEST(BandLevels, LowSampleRateStillFindsTheTone)
{
    const std::vector<float> levels = bandLevels(toneSamples(1000, 0.9, 8000), 8000);
    EXPECT_GT(loudest(levels), 0.9f);
    // At 8000 Hz, 1000 Hz is a quarter of the sample rate, yet band 0 must still stay dark.
    EXPECT_EQ(levels[0], 0.0f);
}

// Pixel picture with a frame of sentinels around the width x height area.
struct Picture {
    static constexpr uint32_t kSentinel = 0x12345678;
    // A stride of w + 3 leaves three spare columns on every row, and h + 1 rows leave a spare row
    // below; all start as the sentinel.
    Picture(int w, int h)
        : width(w)
        , height(h)
        , stride(w + 3)
        , pixels(size_t(stride) * (h + 1), kSentinel)
    {
    }
    uint32_t at(int x, int y) const { return pixels[size_t(y) * stride + x]; }
    int litRows(int x) const
    {
        int lit = 0;
        for (int y = 0; y < height; ++y)
            lit += at(x, y) != 0xFF000000u;
        return lit;
    }
    bool untouchedOutside() const
    {
        for (int y = 0; y <= height; ++y)
            for (int x = 0; x < stride; ++x)
                if ((x >= width || y == height) != (at(x, y) == kSentinel))
                    return false;
        return true;
    }
    void draw(const std::vector<float>& levels)
    {
        pvmp3::drawLevelBars(levels.data(), int(levels.size()), pixels.data(), width, height,
                             stride);
    }

    int width, height, stride;
    std::vector<uint32_t> pixels;
};

TEST(LevelBars, OneBarPerLevelAsHighAsTheLevel)
{
    Picture picture(133, 55);
    std::vector<float> levels(kBands, 0.0f);
    levels[0] = 1.0f;
    levels[1] = 0.5f;
    levels[5] = 0.25f;
    levels[31] = 2.0f; // more than full draws full
    picture.draw(levels);
    ASSERT_TRUE(picture.untouchedOutside());

    // Lit column runs, left to right, and their heights.
    std::vector<int> heights;
    for (int x = 0, previous = 0; x < picture.width; ++x) {
        const int lit = picture.litRows(x);
        if (lit > 0 && previous == 0)
            heights.push_back(lit);
        previous = lit;
    }
    // Levels 1, 0.5, 0.25 and 2 on 55 rows give 55, 27.5, 13.75 and 55 (clamped), drawn as 55, 28,
    // 14 and 55; a new run starts only after a dark column, so bars 0 and 1 must have a gap
    // between them.
    EXPECT_EQ(heights, (std::vector<int>{55, 28, 14, 55}));

    // Rising from the bottom, green at the foot, red at the top.
    for (int x = 0; x < picture.width; ++x) {
        if (picture.litRows(x) != 55)
            continue;
        // Red is read from bits 16 to 23 and green from bits 8 to 15: the foot must be greener
        // than red, and the top redder than green.
        const uint32_t foot = picture.at(x, 54), top = picture.at(x, 0);
        EXPECT_GT(foot >> 8 & 0xFF, foot >> 16 & 0xFF);
        EXPECT_GT(top >> 16 & 0xFF, top >> 8 & 0xFF);
    }
}

TEST(LevelBars, NoLevelsIsBlackAndNarrowAreasAreSafe)
{
    Picture dark(133, 55);
    dark.draw(std::vector<float>(kBands, 0.0f));
    EXPECT_TRUE(dark.untouchedOutside());
    for (int x = 0; x < dark.width; ++x)
        EXPECT_EQ(dark.litRows(x), 0);

    // With 10 columns for 32 bands, every column must still be lit to the full 3 rows.
    Picture narrow(10, 3);
    narrow.draw(std::vector<float>(kBands, 1.0f));
    EXPECT_TRUE(narrow.untouchedOutside());
    for (int x = 0; x < narrow.width; ++x)
        EXPECT_EQ(narrow.litRows(x), 3) << x;
}

class PvGetVisual : public testing::Test {
protected:
    void SetUp() override
    {
        // The same 133 x 55 area as the Picture used below, with kBands bands.
        if (!pvInitMp3(133, 55, kBands))
            GTEST_SKIP() << "no audio output, not even SDL's dummy driver";
        path_ = dir_.file("loud.wav");
        writeToneWav(path_, {.seconds = 8.0, .frequency = 1000.0, .amplitude = 0.9});
    }
    void TearDown() override { pvStopMp3(); }

    static std::vector<float> poll()
    {
        std::vector<float> levels(kBands, -1.0f);
        // Every poll must return exactly kBands levels.
        EXPECT_EQ(pvGetVisual(levels.data(), kBands), kBands);
        return levels;
    }

    // Polls at the window's pace until some band is loud.
    static bool becomesLoud()
    {
        // 400 polls 25 ms apart give the sound up to 10 s to show.
        for (int i = 0; i < 400; ++i, std::this_thread::sleep_for(25ms))
            if (loudest(poll()) > 0.8f)
                return true;
        return false;
    }

    ScratchFolder dir_;
    std::string path_;
};

TEST_F(PvGetVisual, FollowsTheSoundAndFallsWhenPaused)
{
    ASSERT_TRUE(pvPlayMp3(path_.c_str()));
    ASSERT_TRUE(becomesLoud());
    // Once the click of the tone's start has left the window and faded, a 1 kHz tone shows
    // no bass (a later click, should the machine starve the decoder, may light it briefly).
    bool loudWithoutBass = false;
    for (int i = 0; i < 200 && !loudWithoutBass; ++i, std::this_thread::sleep_for(25ms)) {
        const std::vector<float> levels = poll();
        loudWithoutBass = levels[0] == 0.0f && loudest(levels) > 0.8f;
    }
    EXPECT_TRUE(loudWithoutBass);

    pvPauseMp3();
    std::vector<float> previous = poll();
    int polls = 1;
    // The polls run back to back without sleeping, so the lit bands must drain within 40 calls,
    // however quickly those calls come.
    for (; loudest(previous) > 0.0f && polls < 40; ++polls) {
        const std::vector<float> next = poll();
        for (int b = 0; b < kBands; ++b)
            EXPECT_LE(next[size_t(b)], previous[size_t(b)]) << b; // falling, never rising
        previous = next;
    }
    EXPECT_EQ(loudest(previous), 0.0f) << "still lit after " << polls << " polls";

    pvResumeMp3();
    EXPECT_TRUE(becomesLoud());
    pvStopMp3();
    // Stopping must darken every band at once, on the very next poll.
    EXPECT_EQ(loudest(poll()), 0.0f);
}

TEST_F(PvGetVisual, DrawsBarsWhilePlayingAndBlackWhenStopped)
{
    Picture picture(133, 55);
    // pvDrawVisual takes only the pixels and stride; the width and height come from pvInitMp3,
    // which matches this picture.
    const auto draw = [&picture] { pvDrawVisual(picture.pixels.data(), picture.stride); };
    const auto anyBar = [&picture] {
        for (int x = 0; x < picture.width; ++x)
            if (picture.at(x, picture.height - 1) != 0xFF000000u)
                return true;
        return false;
    };
    ASSERT_TRUE(pvPlayMp3(path_.c_str()));
    bool lit = false;
    for (int i = 0; i < 400 && !lit; ++i, std::this_thread::sleep_for(25ms)) {
        draw();
        lit = anyBar();
    }
    EXPECT_TRUE(lit);
    EXPECT_TRUE(picture.untouchedOutside());
    pvStopMp3();
    draw();
    EXPECT_FALSE(anyBar());
}

TEST_F(PvGetVisual, GivesAtMostTheBandsOfInit)
{
    std::vector<float> levels(100, -1.0f);
    // Asking for 100 bands returns only kBands, and levels[kBands] keeps its -1.
    EXPECT_EQ(pvGetVisual(levels.data(), 100), kBands);
    EXPECT_EQ(levels[kBands], -1.0f);
    EXPECT_EQ(pvGetVisual(levels.data(), 8), 8);
    // A null array or a negative count returns 0.
    EXPECT_EQ(pvGetVisual(nullptr, 8), 0);
    EXPECT_EQ(pvGetVisual(levels.data(), -1), 0);
    // A new init with 16 bands lowers the limit to 16; the next line restores the kBands that
    // SetUp used.
    ASSERT_TRUE(pvInitMp3(133, 55, 16));
    EXPECT_EQ(pvGetVisual(levels.data(), 100), 16);
    ASSERT_TRUE(pvInitMp3(133, 55, kBands));
}

} // namespace
