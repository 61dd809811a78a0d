// Play lengths of music files, read through libavformat from tones the tests write.

#include "audio/MusicDuration.h"
#include "imaging/ListText.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToneFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using testing_helpers::TempDir;
using testing_helpers::WriteTone;

TEST(PlayTimeText, HoursMinutesSeconds)
{
    const std::pair<int64_t, const char*> cases[] = {
        {0, "00:00:00"},       {59, "00:00:59"}, {3725, "01:02:05"},
        {360000, "100:00:00"}, {-3, "00:00:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(imaging::PlayTimeText(seconds), text) << seconds;
}

TEST(MusicDurationSeconds, WholeSecondsOfWavAndMp3)
{
    TempDir dir;
    const struct {
        const char* name;
        double seconds;
        bool mp3;
        int32_t expected;
    } cases[] = {
        {"one.wav", 1.0, false, 1},
        {"two-and-a-half.wav", 2.5, false, 2}, // fractions are cut off
        {"three.mp3", 3.0, true, 3},
        {"short.mp3", 0.5, true, 0},
    };
    for (const auto& c : cases) {
        const std::string path = dir.file(c.name);
        WriteTone(path, c.seconds, c.mp3);
        EXPECT_EQ(audio::MusicDurationSeconds(path), c.expected) << c.name;
    }
    EXPECT_EQ(audio::MusicDurationText(dir.file("three.mp3")), "00:00:03");
}

TEST(MusicDurationSeconds, UnreadableFilesGiveZeroAndTheStrictReadingNamesThem)
{
    TempDir dir;
    const std::string missing = dir.file("gone.mp3");
    const std::string text
        = dir.write("notes.mp3", "these are not the sounds you are looking for\n");
    for (const std::string& path : {missing, text}) {
        EXPECT_EQ(audio::MusicDurationSeconds(path), 0) << path;
        EXPECT_EQ(audio::MusicDurationText(path), "00:00:00") << path;
        try {
            audio::ReadMusicDurationSeconds(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

TEST(MusicDurationSeconds, APipeNamedLikeMusicGivesZeroWithoutWaiting)
{
    // Nothing ever writes into the pipe: a reader that opened it for reading would wait for
    // ever, and the add command of the music list with it.
    TempDir dir;
    const std::string pipe = dir.file("radio.mp3");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(audio::MusicDurationText(pipe), "00:00:00");
}

TEST(MusicDurationSeconds, AFileThatOnlyPointsToOtherMediaIsNotFollowed)
{
    // A list of other files dressed as an MP3 must not be opened as that list: its length
    // would be the length of whatever it names.
    TempDir dir;
    WriteTone(dir.file("long.wav"), 4.0, false);
    const std::string playlist = dir.write("playlist.mp3",
                                           "#EXTM3U\n#EXT-X-TARGETDURATION:100\n"
                                           "#EXTINF:100.0,\nlong.wav\n#EXT-X-ENDLIST\n");
    const std::string concat = dir.write("concat.mp3",
                                         "ffconcat version 1.0\nfile 'long.wav'\n"
                                         "duration 100\n");
    EXPECT_EQ(audio::MusicDurationSeconds(playlist), 0);
    EXPECT_EQ(audio::MusicDurationSeconds(concat), 0);
}

} // namespace
