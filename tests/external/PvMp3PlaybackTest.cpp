// Background playback through SDL's dummy driver, which consumes sound at the real pace, so
// the position advances as it would on a sound card. Waits poll generously; nothing depends
// on how fast the machine is.

#include "PvMp3Fixtures.h"

#include "external/pvmp3/PvMp3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

using namespace pvmp3_test;
using namespace std::chrono_literals;

namespace {

// Polls until the condition holds; false after `limit`.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 10s)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

bool positionReaches(double seconds)
{
    return waitFor([seconds] { return pvGetPosition() >= seconds; });
}

std::vector<float> visualLevels()
{
    std::vector<float> levels(32, -1.0f);
    levels.resize(size_t(pvGetVisual(levels.data(), int(levels.size()))));
    return levels;
}

float loudest(const std::vector<float>& levels)
{
    return levels.empty() ? 0.0f : *std::max_element(levels.begin(), levels.end());
}

class PvMp3Playback : public testing::Test {
protected:
    void SetUp() override
    {
        if (!pvInitMp3(133, 55, 32))
            GTEST_SKIP() << "no audio output, not even SDL's dummy driver";
    }
    void TearDown() override { pvStopMp3(); }

    std::string wav(const std::string& name, double seconds, double amplitude = 0.5)
    {
        const std::string path = dir_.file(name);
        writeToneWav(path, {.seconds = seconds, .amplitude = amplitude});
        return path;
    }

    ScratchFolder dir_;
};

TEST_F(PvMp3Playback, PlaysInTheBackgroundAndPausesWhereItIs)
{
    ASSERT_TRUE(pvPlayMp3(wav("tone.wav", 5.0).c_str()));
    ASSERT_TRUE(positionReaches(0.2));

    pvPauseMp3();
    const double halted = pvGetPosition();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(pvGetPosition(), halted);

    pvResumeMp3();
    EXPECT_TRUE(positionReaches(halted + 0.2));
}

TEST_F(PvMp3Playback, StopEndsPlaybackAndResumeDoesNotRestartIt)
{
    ASSERT_TRUE(pvPlayMp3(wav("tone.wav", 5.0).c_str()));
    ASSERT_TRUE(positionReaches(0.2));
    pvStopMp3();
    EXPECT_EQ(pvGetPosition(), 0.0);
    pvResumeMp3();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(pvGetPosition(), 0.0);
}

TEST_F(PvMp3Playback, PlayWhilePlayingStartsTheNewFileFromItsBeginning)
{
    ASSERT_TRUE(pvPlayMp3(wav("long.wav", 8.0).c_str()));
    ASSERT_TRUE(positionReaches(1.5));
    ASSERT_TRUE(pvPlayMp3(wav("short.wav", 1.0).c_str()));
    EXPECT_LT(pvGetPosition(), 1.5);
    // The one-second file plays to its end and no further: the long one is gone.
    ASSERT_TRUE(positionReaches(1.0));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(pvGetPosition(), 1.0);
}

TEST_F(PvMp3Playback, PlayAfterPauseStartsUnpaused)
{
    ASSERT_TRUE(pvPlayMp3(wav("a.wav", 5.0).c_str()));
    pvPauseMp3();
    ASSERT_TRUE(pvPlayMp3(wav("b.wav", 5.0).c_str()));
    EXPECT_TRUE(positionReaches(0.2));
}

TEST_F(PvMp3Playback, CallsWithNothingPlayingChangeNothing)
{
    pvStopMp3();
    pvPauseMp3();
    pvResumeMp3();
    pvStopMp3();
    EXPECT_EQ(pvGetPosition(), 0.0);
    EXPECT_EQ(loudest(visualLevels()), 0.0f);
}

struct PlayCase {
    const char* name;
    std::function<bool(const std::string& path)> make;
    double minSeconds; // the position playback ends at
    double maxSeconds;
};

std::ostream& operator<<(std::ostream& out, const PlayCase& c)
{
    return out << c.name;
}

class PvMp3PlaysToTheEnd : public PvMp3Playback, public testing::WithParamInterface<PlayCase> { };

// Every decoded sample is heard once: the position stops at the file's length (MPEG audio adds
// the encoder's delay and the padding of its last frame).
TEST_P(PvMp3PlaysToTheEnd, AndStopsThere)
{
    const PlayCase& c = GetParam();
    const std::string path = dir_.file("music.mp3");
    if (!c.make(path))
        GTEST_SKIP() << "this FFmpeg cannot make the file";
    ASSERT_TRUE(pvPlayMp3(path.c_str()));
    ASSERT_TRUE(positionReaches(c.minSeconds));
    std::this_thread::sleep_for(300ms);
    EXPECT_LE(pvGetPosition(), c.maxSeconds);
}

bool cutFile(const std::string& path, double keep)
{
    std::filesystem::resize_file(path, uintmax_t(double(std::filesystem::file_size(path)) * keep));
    return true;
}

INSTANTIATE_TEST_SUITE_P(
    Files, PvMp3PlaysToTheEnd,
    testing::Values(
        PlayCase{"Wav",
                 [](const std::string& p) {
                     writeToneWav(p, {.seconds = 1.0});
                     return true;
                 },
                 1.0, 1.0},
        // Resampled to the device rate: 22050 frames become 44100.
        PlayCase{"WavMono22k",
                 [](const std::string& p) {
                     writeToneWav(p, {.seconds = 1.0, .sampleRate = 22050, .channels = 1});
                     return true;
                 },
                 0.99, 1.01},
        PlayCase{
            "Mp3",
            [](const std::string& p) { return writeToneMpeg(p, {.seconds = 1.0}, "libmp3lame"); },
            0.99, 1.1},
        PlayCase{"Mp2",
                 [](const std::string& p) { return writeToneMpeg(p, {.seconds = 1.0}, "mp2"); },
                 0.99, 1.1},
        // A damaged file plays what it has.
        PlayCase{"TruncatedWav",
                 [](const std::string& p) {
                     writeToneWav(p, {.seconds = 3.0});
                     return cutFile(p, 0.5);
                 },
                 1.49, 1.51},
        PlayCase{"TruncatedMp3",
                 [](const std::string& p) {
                     return writeToneMpeg(p, {.seconds = 3.0}, "mp2") && cutFile(p, 0.5);
                 },
                 1.4, 1.6}),
    [](const testing::TestParamInfo<PlayCase>& p) { return std::string(p.param.name); });

TEST_F(PvMp3Playback, FilesThatCannotBeReadPlayNothing)
{
    const std::string garbage = dir_.file("garbage.mp3");
    writeBytes(garbage, garbageBytes(50000));
    const std::string empty = dir_.file("empty.wav");
    writeBytes(empty, "");
    const std::string playing = wav("tone.wav", 5.0);

    for (const std::string& path : {dir_.file("missing.mp3"), garbage, empty, dir_.file("")}) {
        ASSERT_TRUE(pvPlayMp3(playing.c_str()));
        ASSERT_TRUE(positionReaches(0.1));
        EXPECT_FALSE(pvPlayMp3(path.c_str())) << path;
        // What played before was stopped, and nothing took its place.
        std::this_thread::sleep_for(100ms);
        EXPECT_EQ(pvGetPosition(), 0.0) << path;
    }
    EXPECT_FALSE(pvPlayMp3(nullptr));
}

// The window never stops playback before the program ends: leaving main or calling exit while
// a file plays must end cleanly, the decoding thread joined before the statics go.
TEST(PvMp3AtExit, ExitWhilePlayingEndsCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScratchFolder dir;
    const std::string path = dir.file("tone.wav");
    writeToneWav(path, {.seconds = 5.0});
    EXPECT_EXIT(
        {
            if (pvPlayMp3(path.c_str()))
                positionReaches(0.1);
            // The child runs this test from its start and made a folder of its own, which
            // std::exit does not remove.
            std::filesystem::remove_all(dir.path());
            std::exit(3);
        },
        testing::ExitedWithCode(3), "");
}

TEST(PvMp3WithoutInit, EveryCallInitialisesWhatItNeeds)
{
    pvStopMp3();
    pvPauseMp3();
    pvResumeMp3();
    EXPECT_EQ(pvGetPosition(), 0.0);
    EXPECT_EQ(loudest(visualLevels()), 0.0f);

    ScratchFolder dir;
    const std::string path = dir.file("tone.wav");
    writeToneWav(path, {.seconds = 3.0});
    if (!pvPlayMp3(path.c_str()))
        GTEST_SKIP() << "no audio output, not even SDL's dummy driver";
    EXPECT_TRUE(positionReaches(0.2));
    pvStopMp3();
}

} // namespace
