// The music list commands: add with size and play time read once, the duplicate and type
// tests, remove, clear and move.

#include "document/MusicList.h"
#include "imaging/ListText.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToneFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using document::MusicEntry;
using document::MusicList;
using testing_helpers::TempDir;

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
        wav = dir.file("tone.wav");
        mp3 = dir.file("Song Two.MP3");
        testing_helpers::WriteTone(wav, 2.5, false);
        testing_helpers::WriteTone(mp3, 3.0, true);
    }
    TempDir dir;
    std::string wav, mp3;
};

TEST_F(MusicListTest, AddReadsTypeSizeAndPlayTimeOnce)
{
    MusicList list;
    EXPECT_EQ(list.AddFiles({wav, mp3}), 2u);
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list[0].TypeText, "WAV");
    // 2.5 s of 8 kHz 16-bit mono: 40000 bytes of samples and the headers.
    EXPECT_EQ(list[0].SizeText, imaging::ByteSizeText(int64_t(std::filesystem::file_size(wav))));
    EXPECT_EQ(list[0].SizeText.substr(0, 3), "39.");
    EXPECT_EQ(list[0].DurationText, "00:00:02");
    EXPECT_EQ(list[1].TypeText, "MP3");
    EXPECT_EQ(list[1].DurationText, "00:00:03");
    EXPECT_EQ(list[1].SizeText.substr(list[1].SizeText.size() - 2), "KB");

    // The texts are not refreshed when the file changes afterwards.
    testing_helpers::WriteTone(wav, 6.0, false);
    EXPECT_EQ(list[0].DurationText, "00:00:02");
}

TEST_F(MusicListTest, DuplicatesAndOtherTypesAreSkippedSilently)
{
    MusicList list;
    list.AddFiles({wav});
    const std::string folderWithDot = dir.file("music.mp3");
    std::filesystem::create_directory(folderWithDot);
    const std::string insideDotFolder = dir.write("music.mp3/readme", "x");
    const std::string text = dir.write("notes.txt", "x");
    EXPECT_EQ(list.AddFiles({" " + wav, text, insideDotFolder, mp3, mp3}), 1u);
    EXPECT_EQ(paths(list), (std::vector<std::string>{wav, mp3}));
}

TEST_F(MusicListTest, AFileThatCannotBeOpenedIsNamedAndTheOthersAreStillAdded)
{
    MusicList list;
    const std::string missing = dir.file("gone.wav");
    try {
        list.AddFiles({missing, wav, "/music/line\nbreak.mp3", mp3});
        FAIL() << "no message";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.find(missing + ": cannot open file"), 0u) << message;
        EXPECT_NE(message.find("\n/music/line\\nbreak.mp3: the file name contains a line break"),
                  std::string::npos)
            << message;
    }
    EXPECT_EQ(paths(list), (std::vector<std::string>{wav, mp3}));
}

TEST_F(MusicListTest, APipeNamedLikeMusicDoesNotHangTheCommand)
{
    const std::string pipe = dir.file("radio.mp3");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    MusicList list;
    list.AddFiles({pipe});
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
