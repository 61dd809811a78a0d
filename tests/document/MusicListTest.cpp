// The music list commands: add with size and play time read once, the duplicate and type
// tests, remove, clear and move. The play time comes from a recording stand-in for the
// player layer's reader (tests/audio checks the real one), so the document is tested without
// any codec.

#include "document/MusicList.h"
#include "imaging/ListText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using document::MusicEntry;
using document::MusicList;
using testing_helpers::TempDir;

// The paths whose play time was asked for, in order.
std::vector<std::string> g_durationReads;

// "00:00:0N" for a file of N times 10000 bytes and a few more, as the tones below are.
std::string recordedDurationText(const std::string& path)
{
    g_durationReads.push_back(path);
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return "00:00:0" + std::to_string(error ? 0 : size / 10000);
}

std::vector<std::string> paths(const MusicList& list)
{
    std::vector<std::string> out;
    for (const MusicEntry& e : list.Entries())
        out.push_back(e.Path);
    return out;
}

class MusicListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_durationReads.clear();
        // The size of 2.5 s of 8 kHz 16-bit mono WAV (40000 bytes of samples and the header).
        wav = dir.write("tone.wav", std::string(40044, 'w'));
        mp3 = dir.write("Song Two.MP3", std::string(30000, 'm'));
    }
    TempDir dir;
    std::string wav, mp3;
};

TEST_F(MusicListTest, AddReadsTypeSizeAndPlayTimeOnce)
{
    MusicList list;
    EXPECT_EQ(list.AddFiles({wav, mp3}, recordedDurationText), 2u);
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(g_durationReads, (std::vector<std::string>{wav, mp3}));
    EXPECT_EQ(list[0].TypeText, "WAV");
    // 2.5 s of 8 kHz 16-bit mono: 40000 bytes of samples and the headers.
    EXPECT_EQ(list[0].SizeText, imaging::ByteSizeText(int64_t(std::filesystem::file_size(wav))));
    EXPECT_EQ(list[0].SizeText.substr(0, 3), "39.");
    EXPECT_EQ(list[0].DurationText, "00:00:04");
    EXPECT_EQ(list[1].TypeText, "MP3");
    EXPECT_EQ(list[1].DurationText, "00:00:03");
    EXPECT_EQ(list[1].SizeText.substr(list[1].SizeText.size() - 2), "KB");

    // The texts are not refreshed when the file changes afterwards.
    const std::string sizeText = list[0].SizeText;
    dir.write("tone.wav", std::string(60044, 'w'));
    EXPECT_EQ(list[0].SizeText, sizeText);
    EXPECT_EQ(list[0].DurationText, "00:00:04");
    EXPECT_EQ(g_durationReads.size(), 2u);
}

TEST_F(MusicListTest, DuplicatesAndOtherTypesAreSkippedSilently)
{
    MusicList list;
    list.AddFiles({wav}, recordedDurationText);
    const std::string folderWithDot = dir.file("music.mp3");
    std::filesystem::create_directory(folderWithDot);
    const std::string insideDotFolder = dir.write("music.mp3/readme", "x");
    const std::string text = dir.write("notes.txt", "x");
    EXPECT_EQ(list.AddFiles({" " + wav, text, insideDotFolder, mp3, mp3}, recordedDurationText),
              1u);
    EXPECT_EQ(paths(list), (std::vector<std::string>{wav, mp3}));
    EXPECT_EQ(g_durationReads, (std::vector<std::string>{wav, mp3})) << "read for skipped files";
}

TEST_F(MusicListTest, AFileThatCannotBeOpenedIsNamedAndTheOthersAreStillAdded)
{
    MusicList list;
    const std::string missing = dir.file("gone.wav");
    try {
        list.AddFiles({missing, wav, "/music/line\nbreak.mp3", mp3}, recordedDurationText);
        FAIL() << "no message";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.find(missing + ": cannot open file"), 0u) << message;
        EXPECT_NE(message.find("\n/music/line\\nbreak.mp3: the file name contains a line break"),
                  std::string::npos)
            << message;
    }
    EXPECT_EQ(paths(list), (std::vector<std::string>{wav, mp3}));
    EXPECT_EQ(g_durationReads, (std::vector<std::string>{wav, mp3})) << "read for refused files";
}

TEST_F(MusicListTest, APipeNamedLikeMusicDoesNotHangTheCommand)
{
    const std::string pipe = dir.file("radio.mp3");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    MusicList list;
    list.AddFiles({pipe}, recordedDurationText);
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(list[0], (MusicEntry{pipe, "MP3", "0Byte", "00:00:00"}));
}

TEST_F(MusicListTest, RemoveClearAndMove)
{
    MusicList list;
    list.ReplaceEntries({{"/a.mp3", "MP3", "1.00KB", "00:00:01"},
                         {"/b.wav", "WAV", "2.00KB", "00:00:02"},
                         {"/c.mp3", "MP3", "3.00KB", "00:00:03"}});
    list.RemoveSelected(); // nothing selected
    EXPECT_EQ(list.Count(), 3u);

    list.Select(2);
    EXPECT_TRUE(list.MoveUp());
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/a.mp3", "/c.mp3", "/b.wav"}));
    EXPECT_EQ(list.Selected(), 1u);
    EXPECT_EQ(list[1].SizeText, "3.00KB"); // the whole entry moved
    EXPECT_TRUE(list.MoveDown());
    EXPECT_FALSE(list.MoveDown());
    EXPECT_EQ(list.Selected(), 2u);

    list.Select(0);
    EXPECT_FALSE(list.MoveUp());
    list.RemoveSelected();
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/b.wav", "/c.mp3"}));
    EXPECT_EQ(list.Selected(), std::nullopt);

    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
}

} // namespace
