// The slideshow as a whole: the conversion input it gives, and its project file, which holds
// the two lists and the output settings.

#include "document/Slideshow.h"
#include "document/ProjectFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using convert::DiscFormat;
using convert::TvSystem;
using document::Slideshow;
using testing_helpers::ReadAll;
using testing_helpers::TempDir;

// The photos are out of name order and have a positive, an empty and a negative rotation text, so
// the tests can see that order and empty texts are kept.
Slideshow sample()
{
    Slideshow show;
    show.Photos.ReplaceEntries({{"/p/b.jpg", "640 x 480 像素", "JPG", "90", 2},
                                {"/p/a.png", "", "PNG", "", 4},
                                {"/p/c.bmp", "", "BMP", "-90", 0}});
    show.Music.ReplaceEntries(
        {{"/m/2.mp3", "MP3", "1.00KB", "00:00:01"}, {"/m/1.wav", "WAV", "2.00KB", "00:00:02"}});
    show.Output.SelectFormat(DiscFormat::DVD);
    show.Output.SelectTvSystem(TvSystem::PAL);
    show.Output.SecondsPerPhoto = 7;
    show.Output.OutputPath = "/out/show.mpg";
    return show;
}

TEST(Slideshow, ConversionInputTakesBothListsInOrderAndTheSettings)
{
    const convert::ConversionInput input = document::ConversionInputOf(sample());
    EXPECT_EQ(input.PhotoPaths, (std::vector<std::string>{"/p/b.jpg", "/p/a.png", "/p/c.bmp"}));
    // There is one rotation text per photo, in list order, and an empty text stays as "" so the
    // vector lines up with PhotoPaths.
    EXPECT_EQ(input.RotationTexts, (std::vector<std::string>{"90", "", "-90"}));
    EXPECT_EQ(input.MusicPaths, (std::vector<std::string>{"/m/2.mp3", "/m/1.wav"}));
    EXPECT_EQ(input.Format, DiscFormat::DVD);
    EXPECT_EQ(input.Tv, TvSystem::PAL);
    EXPECT_EQ(input.SecondsPerPhoto, 7);
    EXPECT_EQ(input.OutputPath, "/out/show.mpg");

    // A default slideshow gives empty path and text lists instead of failing.
    const convert::ConversionInput empty = document::ConversionInputOf(Slideshow{});
    EXPECT_TRUE(empty.PhotoPaths.empty() && empty.RotationTexts.empty());
    EXPECT_TRUE(empty.MusicPaths.empty());
}

TEST(Slideshow, ProjectFileHoldsTheListsAndTheSettingsANewProjectKeepsThem)
{
    TempDir dir;
    const Slideshow saved = sample();
    // Given the name "show", the save writes "show.vlt" and returns that full path.
    const std::string written = document::SaveProject(dir.file("show"), saved);
    EXPECT_EQ(written, dir.file("show.vlt"));

    Slideshow opened;
    // These values differ from the saved ones, to show that opening replaces them with the file's
    // settings.
    opened.Output.OutputPath = "/kept.mpg";
    opened.Output.SecondsPerPhoto = 3;
    document::OpenProject(written, opened);
    EXPECT_EQ(opened.Photos.Entries(), saved.Photos.Entries());
    EXPECT_EQ(opened.Music.Entries(), saved.Music.Entries());
    EXPECT_EQ(opened.Photos.CountText(), "3个文件");
    EXPECT_EQ(opened.Output.Format, DiscFormat::DVD);
    // The frame size text is not checked before saving, so "720 x 576" here shows that opening
    // restores DVD with PAL.
    EXPECT_EQ(opened.Output.FrameSizeText, "720 x 576");
    EXPECT_EQ(opened.Output.SecondsPerPhoto, 7);
    EXPECT_EQ(opened.Output.OutputPath, "/out/show.mpg");

    // A new project empties both lists but keeps the output settings read from the file.
    document::NewProject(opened);
    EXPECT_EQ(opened.Photos.Count() + opened.Music.Count(), 0u);
    EXPECT_EQ(opened.Output.OutputPath, "/out/show.mpg");
    EXPECT_EQ(opened.Output.SecondsPerPhoto, 7);
}

} // namespace
