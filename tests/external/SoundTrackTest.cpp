// The sound track: music items one after the other, cut where the audio source says, then
// silence to the end of the video; music that cannot be read adds no sound and a warning.

#include "StreamInspection.h"
#include "TestSlideshow.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <sys/stat.h>

using namespace testsupport;

namespace {

// A stretch of the output sound track, in seconds from its start.
struct Span {
    double from, to;
};

// A music item's index and the seconds of sound taken from it, compared with audioItemsDone to
// within a millisecond.
struct ItemDone {
    int index;
    double seconds;
};

// One sound case. Every loud span must peak above 0.2 and every silent span below 0.01. Warnings
// must match warningsNaming in count and order. An empty itemsDone skips that check, and needsMp3
// needs ffmpeg to build truncated.mp3.
struct SoundCase {
    const char* name;
    const char* profile;
    std::vector<MusicItem> music; // paths relative to the test folder
    std::vector<Span> loud;
    std::vector<Span> silent;
    std::vector<std::string> warningsNaming; // one warning per file named here
    std::vector<ItemDone> itemsDone;
    bool needsMp3 = false;
};

// In ItemsInTurnAndACut, the entry {"tone.wav", 0.5} ends item 0 after 0.5 s, so the second tone
// plays from 0.5 s to 1.5 s, and the gaps at 0.4 to 0.6 and 1.4 to 1.6 are left unchecked. An
// unreadable item is reported as done with 0 seconds.
const SoundCase kCases[] = {
    {"NoMusic", "VCD-PAL", {}, {}, {{0.0, 2.5}}, {}, {}},
    {"OneItemThenSilence", "DVD-PAL", {{"tone.wav"}}, {{0.1, 0.9}}, {{1.1, 2.5}}, {}, {{0, 1.0}}},
    {"ItemsInTurnAndACut",
     "VCD-PAL",
     {{"tone.wav", 0.5}, {"tone.wav"}},
     {{0.0, 0.4}, {0.6, 1.4}},
     {{1.6, 2.5}},
     {},
     {{0, 0.5}, {1, 1.0}}},
    {"StartTimeSkipsTheBeginning",
     "DVD-PAL",
     {{"late-tone.wav", 0.5, 0.5}},
     {{0.0, 0.4}},
     {{0.6, 2.5}},
     {},
     {{0, 0.5}}},
    {"MusicLongerThanTheVideoIsCut", "DVD-PAL", {{"long-tone.wav"}}, {{0.1, 2.4}}, {}, {}, {}},
    {"MonoAtAnotherRate",
     "VCD-PAL",
     {{"mono-22050.wav"}},
     {{0.1, 0.9}},
     {{1.1, 2.5}},
     {},
     {{0, 1.0}}},
    {"GarbageGivesAWarningAndNoSound",
     "DVD-PAL",
     {{"garbage.mp3"}, {"tone.wav"}},
     {{0.1, 0.9}},
     {{1.1, 2.5}},
     {"garbage.mp3"},
     {{0, 0.0}, {1, 1.0}}},
    // A FIFO hung the run for ever, a link to /dev/zero and a 4 GB file of zeros named .mp3
    // ran until 2 GB were taken.
    {"NoFileButARegularOneIsReadAndNoZerosPileUp",
     "DVD-PAL",
     {{"fifo.mp3"}, {"zero.mp3"}, {"zeros.mp3"}, {"tone.wav"}},
     {{0.1, 0.9}},
     {{1.1, 2.5}},
     {"fifo.mp3", "zero.mp3", "zeros.mp3"},
     {{0, 0.0}, {1, 0.0}, {2, 0.0}, {3, 1.0}}},
    {"MissingFileGivesAWarning",
     "VCD-PAL",
     {{"missing.wav"}},
     {},
     {{0.0, 2.5}},
     {"missing.wav"},
     {{0, 0.0}}},
    {"TruncatedWavGivesWhatItHas",
     "VCD-PAL",
     {{"truncated.wav"}},
     {{0.1, 0.4}},
     {{0.6, 2.5}},
     {},
     {}},
    {"TruncatedMp3GivesWhatItHasAndTheNextFollows",
     "DVD-PAL",
     {{"truncated.mp3"}, {"tone.wav"}},
     {{0.1, 0.3}, {0.6, 1.3}},
     {{1.6, 2.5}},
     {},
     {},
     true},
};

void PrintTo(const SoundCase& c, std::ostream* out)
{
    *out << c.name;
}

class SoundTrack : public ::testing::TestWithParam<SoundCase> {
protected:
    // Every fixture file is made for every case, including the FIFO, the link and the sparse file,
    // whether or not the case lists it.
    void SetUp() override
    {
        writeToneWav(dir.file("tone.wav"), 44100, 2, 0.0, 1.0);
        writeToneWav(dir.file("late-tone.wav"), 44100, 2, 0.5, 0.5);
        writeToneWav(dir.file("long-tone.wav"), 48000, 2, 0.0, 5.0);
        writeToneWav(dir.file("mono-22050.wav"), 22050, 1, 0.0, 1.0);
        writeToneWav(dir.file("truncated.wav"), 44100, 2, 0.0, 0.5, 440.0, 2.0);
        writeFile(dir.file("garbage.mp3"), std::string(20000, 'x') + "not music at all\n");
        // This FIFO has no writer; the NoFileButARegularOne case expects a warning naming it and
        // no sound from it.
        ASSERT_EQ(mkfifo(dir.file("fifo.mp3").c_str(), 0600), 0);
        std::filesystem::create_symlink("/dev/zero", dir.file("zero.mp3"));
        writeFile(dir.file("zeros.mp3"), "");
        std::filesystem::resize_file(dir.file("zeros.mp3"), uintmax_t(1) << 32); // sparse
    }

    // One second of MP3 cut in the middle of a frame just before half of it.
    bool makeTruncatedMp3()
    {
        if (!toolAvailable("ffmpeg"))
            return false;
        const std::string full = dir.file("full.mp3");
        const auto made
            = runCommand("ffmpeg -v error -f lavfi -i 'aevalsrc=0.5*sin(2*PI*440*t):s=44100:d=1' "
                         "-c:a libmp3lame -b:a 128k -y "
                         + shellQuote(full));
        if (made.exitCode != 0)
            return false;
        const std::string bytes = readFile(full);
        // Keeps 9/20 of the file plus 7 bytes. For example, a 16000-byte MP3 is cut to 7207 bytes,
        // which is just under half of its one second.
        writeFile(dir.file("truncated.mp3"), bytes.substr(0, bytes.size() * 9 / 20 + 7));
        return true;
    }

    TempDir dir;
};

TEST_P(SoundTrack, FollowsTheAudioSource)
{
    const SoundCase& c = GetParam();
    if (c.needsMp3 && !makeTruncatedMp3())
        GTEST_SKIP() << "ffmpeg with an MP3 encoder is not installed";
    Slideshow show(profileNamed(c.profile));
    // The video is always 2.5 s long, rounded to whole frames: at 25 frames per second, 62.5
    // rounds up to 63.
    show.frames = static_cast<int>(std::lround(2.5 * show.profile.frameRate));
    // Each item is copied so that its relative path can be made absolute under this test's folder;
    // kCases itself is const.
    for (MusicItem item : c.music) {
        item.path = dir.file(item.path);
        show.music.push_back(item);
    }
    const std::string output = dir.file("show.mpg");
    ASSERT_EQ(show.convert(output), MclResult::Finished);

    const ProbedFile file = probe(output);
    ASSERT_EQ(file.error, "");
    EXPECT_EQ(file.video.at("nb_read_frames"), std::to_string(show.frames));
    const testsupport::SoundTrack sound = readSoundTrack(output);
    // The track may never be shorter than the video and at most 35 ms longer.
    EXPECT_GE(sound.seconds, show.videoSeconds() - 1e-6);
    EXPECT_LE(sound.seconds, show.videoSeconds() + 0.035);
    for (const Span& span : c.loud)
        EXPECT_GT(sound.peakBetween(span.from, span.to), 0.2) << span.from << " to " << span.to;
    for (const Span& span : c.silent)
        EXPECT_LT(sound.peakBetween(span.from, span.to), 0.01) << span.from << " to " << span.to;

    ASSERT_EQ(show.warnings.size(), c.warningsNaming.size())
        << ::testing::PrintToString(show.warnings);
    // Each warning must hold the full path of its file, in the same order the case lists the
    // files.
    for (size_t i = 0; i < c.warningsNaming.size(); ++i)
        EXPECT_NE(show.warnings[i].find(dir.file(c.warningsNaming[i])), std::string::npos)
            << show.warnings[i];
    if (!c.itemsDone.empty()) {
        ASSERT_EQ(show.audioItemsDone.size(), c.itemsDone.size());
        for (size_t i = 0; i < c.itemsDone.size(); ++i) {
            EXPECT_EQ(show.audioItemsDone[i].first, c.itemsDone[i].index);
            EXPECT_NEAR(show.audioItemsDone[i].second, c.itemsDone[i].seconds, 0.001);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundTrack, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SoundTrackSource, WithoutAnAudioSourceTheTrackIsSilent)
{
    TempDir dir;
    Slideshow show(profileNamed("DVD-NTSC"));
    show.frames = 45;
    // No audio source is given at all, so the whole track must be silence of the video's length.
    show.assignAudioSource = false;
    ASSERT_EQ(show.convert(dir.file("show.mpg")), MclResult::Finished);
    const testsupport::SoundTrack sound = readSoundTrack(dir.file("show.mpg"));
    EXPECT_NEAR(sound.seconds, show.videoSeconds(), 0.035);
    EXPECT_LT(sound.peakBetween(0.0, 1.5), 0.01);
}

TEST(SoundTrackSource, IsAskedForTheNextItemOnlyWhenTheLastIsUsedUp)
{
    TempDir dir;
    writeToneWav(dir.file("tone.wav"), 44100, 2, 0.0, 1.0);
    Slideshow show(profileNamed("VCD-NTSC"));
    show.frames = 55; // 1.8 seconds: items 0 and 1 are used, item 2 is never asked for
    show.music = {{dir.file("tone.wav")}, {dir.file("tone.wav")}, {dir.file("tone.wav")}};
    std::vector<std::pair<int, size_t>> asked; // index, items done by then
    // Records, at each audio request, how many items had already been reported done. {1, 1} shows
    // that item 1 is asked for only after item 0 is finished.
    show.onAudioRequest = [&](int index) { asked.emplace_back(index, show.audioItemsDone.size()); };
    ASSERT_EQ(show.convert(dir.file("show.mpg")), MclResult::Finished);
    EXPECT_EQ(asked, (std::vector<std::pair<int, size_t>>{{0, 0}, {1, 1}}));
}

} // namespace
