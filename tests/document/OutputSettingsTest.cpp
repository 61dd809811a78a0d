// The output settings: defaults, frame sizes by format and TV system, seconds per photo and
// the output-file rule.

#include "document/OutputSettings.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using convert::DiscFormat;
using convert::TvSystem;
using document::OutputSettings;
using testing_helpers::TempDir;

// HOME is replaced for the test and restored at the end, or unset again if it had no value, so
// later tests see the original.
TEST(OutputSettings, DefaultsAtStartUp)
{
    const char* saved = std::getenv("HOME");
    const std::string savedHome = saved ? saved : "";
    ::setenv("HOME", "/home/lin", 1);
    const OutputSettings s = OutputSettings::Defaults();
    EXPECT_EQ(s.Format, DiscFormat::VCD);
    EXPECT_EQ(s.System, TvSystem::NTSC);
    EXPECT_EQ(s.FrameSizeText, "352 x 240");
    EXPECT_EQ(s.SecondsPerPhoto, 5);
    // The default output is myphotos.mpg directly inside HOME.
    EXPECT_EQ(s.OutputPath, "/home/lin/myphotos.mpg");
    ::setenv("HOME", "/", 1);
    // With HOME set to "/", the path gets a single slash, not two.
    EXPECT_EQ(document::DefaultOutputPath(), "/myphotos.mpg");
    if (saved)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

TEST(OutputSettings, FrameSizeFollowsFormatAndTvSystem)
{
    const struct {
        DiscFormat format;
        TvSystem system;
        const char* text;
    } table[] = {
        {DiscFormat::VCD, TvSystem::NTSC, "352 x 240"},
        {DiscFormat::VCD, TvSystem::PAL, "352 x 288"},
        {DiscFormat::SVCD, TvSystem::NTSC, "480 x 480"},
        {DiscFormat::SVCD, TvSystem::PAL, "480 x 576"},
        {DiscFormat::DVD, TvSystem::NTSC, "720 x 480"},
        {DiscFormat::DVD, TvSystem::PAL, "720 x 576"},
    };
    // The free function gives "width x height" for every format and TV system pair.
    for (const auto& row : table)
        EXPECT_EQ(document::FrameSizeText(row.format, row.system), row.text);

    // Each Select call recomputes FrameSizeText from the value just selected and the other one
    // kept in the object. A default-constructed object starts as VCD, as the first result, 352 x
    // 288 for PAL, shows.
    OutputSettings s;
    s.SelectTvSystem(TvSystem::PAL);
    EXPECT_EQ(s.FrameSizeText, "352 x 288");
    s.SelectFormat(DiscFormat::DVD);
    EXPECT_EQ(s.FrameSizeText, "720 x 576");
    s.SelectTvSystem(TvSystem::NTSC);
    EXPECT_EQ(s.FrameSizeText, "720 x 480");
    s.SelectFormat(DiscFormat::SVCD);
    EXPECT_EQ(s.FrameSizeText, "480 x 480");
}

TEST(OutputSettings, SecondsPerPhotoFromTheSpinBox)
{
    // The text must be a whole integer, with an optional sign and leading blanks allowed. A
    // trailing blank, a fraction, an empty text or words give 1. Readable values are clamped to
    // 1..60, so "0" gives 1 and "61" gives 60. "99999999999", too big for int, counts as
    // unreadable and gives 1, not 60.
    const std::pair<const char*, int> cases[] = {
        {"5", 5},  {"1", 1}, {"60", 60}, {"0", 1},   {"61", 60}, {"-7", 1},          {"+12", 12},
        {" 8", 8}, {"", 1},  {"abc", 1}, {"2.5", 1}, {"8 ", 1},  {"99999999999", 1},
    };
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(document::SecondsPerPhotoFromText(text), seconds) << '"' << text << '"';
}

TEST(OutputSettings, ChosenOutputFileGetsTheMpgExtension)
{
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "video");
    std::filesystem::create_directories(dir.path() / "video.d");
    const std::string at = dir.path().string();
    // Any extension in any case is replaced by .mpg, and a name without one gets it added. The
    // paths sit inside dir so that their folders exist.
    const std::pair<std::string, std::string> cases[] = {
        {"/video/show", "/video/show.mpg"},       {"/video/show.avi", "/video/show.mpg"},
        {"/video/show.mpg", "/video/show.mpg"},   {"/video/my.show.MPEG", "/video/my.show.mpg"},
        {"/video.d/show", "/video.d/show.mpg"}, // a dot in a folder is no extension
        {"/video/节目 一", "/video/节目 一.mpg"},
    };
    for (const auto& [chosen, result] : cases) {
        OutputSettings s;
        s.OutputPath = "/old.mpg";
        EXPECT_TRUE(s.ChooseOutputFile(at + chosen)) << chosen;
        EXPECT_EQ(s.OutputPath, at + result) << chosen;
    }
    OutputSettings s;
    s.OutputPath = "/old.mpg";
    // A bare name ending in a dot has its empty extension replaced too.
    EXPECT_TRUE(s.ChooseOutputFile("show.")); // a name in the working folder
    EXPECT_EQ(s.OutputPath, "show.mpg");
    s.OutputPath = "/home/lin/myphotos.mpg";
    // An empty choice returns false and keeps the old path.
    EXPECT_FALSE(s.ChooseOutputFile("")); // nothing chosen and no fallback: unchanged
    EXPECT_EQ(s.OutputPath, "/home/lin/myphotos.mpg");
}

TEST(OutputSettings, AChosenFileInAFolderThatDoesNotExistIsRefused)
{
    TempDir dir;
    const std::string at = dir.path().string();
    dir.write("plain", "a file, not a folder");
    const std::pair<std::string, std::string> cases[] = {
        {at + "/x/y/film.mpg", at + "/x/y"},
        {at + "/x/film", at + "/x"},
        {at + "/plain/film.mpg", at + "/plain"},
        {at + "/film.mpg", ""},
        {"/film.mpg", ""},
    };
    // MissingFolderOf gives the file's whole parent path when that path is not an existing folder,
    // even when a folder higher up is the one missing, and "" otherwise. ChooseOutputFile accepts
    // the file exactly when that result is empty, and then stores the chosen path.
    for (const auto& [chosen, missing] : cases) {
        EXPECT_EQ(document::MissingFolderOf(chosen), missing) << chosen;
        OutputSettings s;
        s.OutputPath = at + "/old.mpg";
        EXPECT_EQ(s.ChooseOutputFile(chosen), missing.empty()) << chosen;
        EXPECT_EQ(s.OutputPath, missing.empty() ? chosen : at + "/old.mpg") << chosen;
    }
}

TEST(OutputSettings, DialogOpensInTheNearestExistingFolderAndNamesAFileWhoseFolderIsGone)
{
    TempDir dir;
    const std::string at = dir.path().string();
    std::filesystem::create_directories(dir.path() / "video");
    const std::pair<std::string, std::string> cases[] = {
        {at + "/video/show.mpg", at + "/video/"},
        {at + "/video/gone/deeper/show.mpg", at + "/video/"}, // the folders were removed
        {at + "/gone/show.mpg", at + "/"},
        {"/myphotos.mpg", "/"},
        {"/no-such-folder-here/myphotos.mpg", "/"},
        {"", "/"},
    };
    // The dialog opens in the nearest folder that still exists, given with a trailing slash; an
    // empty path falls back to "/".
    for (const auto& [initial, folder] : cases)
        EXPECT_EQ(document::OutputDialogFolder(initial), folder) << initial;
    // A file name is offered only when its folder is gone, so the dialog can still show the name;
    // otherwise it is empty.
    EXPECT_EQ(document::OutputDialogFileName(at + "/gone/show.mpg"), "show.mpg");
    EXPECT_EQ(document::OutputDialogFileName(at + "/video/show.mpg"), "");
    EXPECT_EQ(document::OutputDialogFileName("/myphotos.mpg"), "");
    EXPECT_EQ(document::OutputDialogFileName(""), "");
}

} // namespace

TEST(OutputSettings, Mp4FormatsShowTheirSizeAndWriteMp4Files)
{
    OutputSettings s;
    s.OutputPath = "/v/show.mpg";
    // Selecting an MP4 format changes both the frame size and the .mpg extension of the output
    // path to .mp4.
    s.SelectFormat(DiscFormat::Mp4Hd720);
    EXPECT_EQ(s.FrameSizeText, "1280 x 720");
    EXPECT_EQ(s.OutputPath, "/v/show.mp4");
    s.SelectTvSystem(convert::TvSystem::PAL); // the TV system sets only the frame rate
    s.SelectFormat(DiscFormat::Mp4Hd1080);
    EXPECT_EQ(s.FrameSizeText, "1920 x 1080");
    EXPECT_EQ(s.OutputPath, "/v/show.mp4");
    TempDir dir;
    // While an MP4 format is selected, a chosen .mpg name is stored as .mp4.
    EXPECT_TRUE(s.ChooseOutputFile(dir.file("clip.mpg")));
    EXPECT_EQ(s.OutputPath, dir.file("clip.mp4"));
    // Back to a disc, the MP4 name becomes an MPEG name again; another name stays.
    s.SelectFormat(DiscFormat::DVD);
    EXPECT_EQ(s.OutputPath, dir.file("clip.mpg"));
    // DVD combined with the PAL chosen earlier gives 720 x 576.
    EXPECT_EQ(s.FrameSizeText, "720 x 576");
    s.OutputPath = "/v/keep.vob";
    s.SelectFormat(DiscFormat::VCD);
    EXPECT_EQ(s.OutputPath, "/v/keep.vob");
}
