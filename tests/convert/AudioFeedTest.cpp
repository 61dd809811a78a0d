/*
 * Tests NextAudioFile by filling a name list through FillMusicNames and asking for one file per
 * index until it reports finished. Each answer is checked for which file is handed over, its
 * start, how long it plays and how long it fades. Play lengths come from fakeLength, which reads
 * the global gLengths map instead of real files. feed clears and refills that map on every call,
 * so each call sees only its own files.
 */
#include "convert/AudioFeed.h"

#include "external/MclSource.h"

#include <gtest/gtest.h>

#include <map>

using namespace convert;

namespace {

// Play lengths the test decides, by file name.
std::map<std::string, int32_t> gLengths;
// A path that is not in the map gives 0, which is how the tests model a file whose length cannot
// be read.
int32_t fakeLength(const std::string& path)
{
    auto it = gLengths.find(path);
    return it == gLengths.end() ? 0 : it->second;
}

struct Answer {
    bool finished;
    std::string file;
    double start, length; // length < 0: the whole file
    double fade;
};

std::vector<Answer> feed(int32_t totalSeconds,
                         const std::vector<std::pair<std::string, int32_t>>& music,
                         bool fadeOut = false)
{
    gLengths.clear();
    std::vector<std::string> paths;
    for (const auto& [path, seconds] : music) {
        gLengths[path] = seconds;
        paths.push_back(path);
    }
    MclListPtr names = MclListCreate();
    FillMusicNames(names.get(), paths);
    MusicFeed state{.Names = names.get(), .TotalSeconds = totalSeconds, .FadeOut = fadeOut};
    std::vector<Answer> answers;
    // Asks for at most two more answers than there are files, so a feed that never reports
    // finished still ends. The loop stops at the first finished answer, which is therefore always
    // the last one in the vector.
    for (int index = 0; index < int(music.size()) + 2; ++index) {
        MclSource source;
        NextAudioFile(state, &source, index, fakeLength);
        answers.push_back(
            {source.finished, source.file, source.startTime, source.lenTime, source.fadeOutTime});
        if (source.finished)
            break;
    }
    return answers;
}

} // namespace

TEST(AudioFeed, FilesInOrderAndTheLastOneCut)
{
    // 67 s of video, 40 s and 50 s of music: the second file is cut to 27 s.
    auto a = feed(67, {{"/m/one.mp3", 40}, {"/m/two.wav", 50}});
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].file, "/m/one.mp3");
    EXPECT_LT(a[0].length, 0);
    EXPECT_EQ(a[1].file, "/m/two.wav");
    EXPECT_EQ(a[1].start, 0.0);
    EXPECT_EQ(a[1].length, 27.0);
    EXPECT_TRUE(a[2].finished);
}

TEST(AudioFeed, ExactFitShortMusicAndNoMusic)
{
    auto exact = feed(67, {{"/m/a.mp3", 67}, {"/m/b.mp3", 10}});
    ASSERT_EQ(exact.size(), 2u);
    EXPECT_LT(exact[0].length, 0); // 67 is not more than 67: whole
    EXPECT_TRUE(exact[1].finished); // play time used up, b is never handed over

    auto shortMusic = feed(67, {{"/m/a.mp3", 30}});
    ASSERT_EQ(shortMusic.size(), 2u);
    EXPECT_LT(shortMusic[0].length, 0);
    EXPECT_TRUE(shortMusic[1].finished); // no such entry: the rest is silent

    auto none = feed(67, {});
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(none[0].finished);
}

TEST(AudioFeed, UnreadableFileCountsAsZeroAndIsStillHandedOver)
{
    // The broken file takes up none of the 10 s, so b.mp3 gets all of them: 10 - 0 = 10.
    auto a = feed(10, {{"/m/broken.mp3", 0}, {"/m/b.mp3", 20}});
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].file, "/m/broken.mp3");
    EXPECT_EQ(a[1].file, "/m/b.mp3");
    EXPECT_EQ(a[1].length, 10.0);
    EXPECT_TRUE(a[2].finished);
}

TEST(AudioFeed, PathsWithSemicolonsAndSpacesComeBackWhole)
{
    auto a = feed(100, {{"/m/my song; live.mp3", 5}});
    EXPECT_EQ(a[0].file, "/m/my song; live.mp3");
}

TEST(AudioFeed, OnlyTheFileThatTheVideosEndCutsFadesOut)
{
    struct {
        bool fadeOut;
        int32_t totalSeconds;
        std::vector<std::pair<std::string, int32_t>> music;
        std::vector<double> fades; // per file handed over
    } const cases[] = {
        {true, 67, {{"/m/one.mp3", 40}, {"/m/two.wav", 50}}, {0.0, kFadeOutSeconds}},
        {true, 1, {{"/m/long.mp3", 50}}, {kFadeOutSeconds}}, // less than the fade is heard
        {true, 67, {{"/m/a.mp3", 67}}, {0.0}}, // ends with the video: not cut
        {true, 67, {{"/m/a.mp3", 30}}, {0.0}}, // ends before the video
        {false, 67, {{"/m/one.mp3", 40}, {"/m/two.wav", 50}}, {0.0, 0.0}},
    };
    for (const auto& c : cases) {
        const auto answers = feed(c.totalSeconds, c.music, c.fadeOut);
        // The extra answer is the finished one that closes the feed, hence one more answer than
        // fades.
        ASSERT_EQ(answers.size(), c.fades.size() + 1) << c.music.front().first;
        for (size_t i = 0; i < c.fades.size(); ++i)
            EXPECT_EQ(answers[i].fade, c.fades[i]) << c.music[i].first << " fadeOut " << c.fadeOut;
    }
}
