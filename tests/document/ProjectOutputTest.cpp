// The output settings in a project file: every setting comes back from a save, files without
// them change nothing, and hand-edited values keep the setting they cannot give.

#include "document/ProjectOutput.h"
#include "document/ProjectFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using convert::DiscFormat;
using convert::FitMode;
using convert::TvSystem;
using document::OutputSettings;
using document::Slideshow;
using testing_helpers::ReadAll;
using testing_helpers::TempDir;

// Every field, FrameSizeText included, so that a format restored without its frame size shows.
std::string describe(const OutputSettings& s)
{
    // describe joins the FormatWord, TvSystemWord and FitWord words with the frame size, seconds,
    // path and both flags. For current() that is "svcd ntsc [480 x 480] 9s /current/now.mpg
    // display fade no-exif".
    return std::string(document::FormatWord(s.Format)) + " "
        + std::string(document::TvSystemWord(s.System)) + " [" + s.FrameSizeText + "] "
        + std::to_string(s.SecondsPerPhoto) + "s " + s.OutputPath + " "
        + std::string(document::FitWord(s.Fit)) + (s.FadeOut ? " fade" : " no-fade")
        + (s.ExifRotation ? " exif" : " no-exif");
}

// Format and system go through SelectFormat and SelectTvSystem, and describe's frame size follows
// the pair (DVD with PAL gives 720 x 576). The other fields are assigned as given.
OutputSettings settings(DiscFormat format, TvSystem system, int seconds, std::string path,
                        FitMode fit, bool fade, bool exif)
{
    OutputSettings s;
    s.SelectFormat(format);
    s.SelectTvSystem(system);
    s.SecondsPerPhoto = seconds;
    s.OutputPath = std::move(path);
    s.Fit = fit;
    s.FadeOut = fade;
    s.ExifRotation = exif;
    return s;
}

// Settings unlike every case below, as the window holds them before an open.
OutputSettings current()
{
    return settings(DiscFormat::SVCD, TvSystem::NTSC, 9, "/current/now.mpg", FitMode::Display, true,
                    false);
}

Slideshow showWith(const OutputSettings& output)
{
    // One photo and one song with the given output settings. Opening it shows whether the lists
    // come back beside the settings.
    Slideshow show;
    show.Photos.ReplaceEntries({{"/p/a.jpg", "640 x 480 像素", "JPG", "90", 2}});
    show.Music.ReplaceEntries({{"/m/1.wav", "WAV", "2.00KB", "00:00:02"}});
    show.Output = output;
    return show;
}

// The file without the settings' section (the section and its lines).
std::string withoutOutputSection(std::string text)
{
    // With no settings section the text is returned as it is.
    const size_t begin = text.find("[VeltranoOutput]\r\n");
    if (begin == std::string::npos)
        return text;
    // end is the CRLF that ends the section's last line. Erasing up to end + 2 keeps the '[' of
    // the next section. In "[VeltranoOutput]\r\nFormat=dvd\r\n[ListView10]" only "[ListView10]"
    // stays. If nothing follows, npos erases to the end.
    const size_t end = text.find("\r\n[", begin);
    return text.erase(begin, end == std::string::npos ? std::string::npos : end + 2 - begin);
}

TEST(ProjectOutput, EverySettingComesBackFromASave)
{
    // The cases cover all five formats, both systems, both fits, both values of each flag and
    // seconds of 1 and 60. The paths hold non-ASCII, '=', brackets, ';' and a leading blank.
    const OutputSettings cases[] = {
        settings(DiscFormat::DVD, TvSystem::PAL, 60, "/视频/海边 日落 = 1.mpg", FitMode::Pixels,
                 false, true),
        settings(DiscFormat::VCD, TvSystem::PAL, 1, "/out/a.mpg", FitMode::Display, true, true),
        settings(DiscFormat::SVCD, TvSystem::PAL, 30, "/x/[b];c.mpg", FitMode::Pixels, true, false),
        settings(DiscFormat::DVD, TvSystem::NTSC, 5, "/ leading space.mpg", FitMode::Display, false,
                 false),
        settings(DiscFormat::VCD, TvSystem::NTSC, 5, "/home/u/myphotos.mpg", FitMode::Display, true,
                 true),
        settings(DiscFormat::Mp4Hd720, TvSystem::PAL, 4, "/out/hd.mp4", FitMode::Display, true,
                 true),
        settings(DiscFormat::Mp4Hd1080, TvSystem::NTSC, 8, "/out/full.mp4", FitMode::Pixels, false,
                 true),
    };
    TempDir dir;
    for (const OutputSettings& saved : cases) {
        const std::string path = document::SaveProject(dir.file("show"), showWith(saved));
        Slideshow opened;
        // Opening starts from current(), which differs from each case, so a setting left
        // unrestored shows in describe.
        opened.Output = current();
        const document::OutputSectionRead read = document::OpenProject(path, opened);
        EXPECT_TRUE(read.Found);
        // gtest streams the message only on failure, so front() is called only when Problems is
        // not empty.
        EXPECT_TRUE(read.Problems.empty()) << read.Problems.front();
        EXPECT_EQ(describe(opened.Output), describe(saved));
        EXPECT_EQ(opened.Photos.Entries(), showWith(saved).Photos.Entries());
    }
}

TEST(ProjectOutput, TheListSectionsAreWrittenAsBeforeAfterTheSettings)
{
    TempDir dir;
    const Slideshow show = showWith(
        settings(DiscFormat::DVD, TvSystem::PAL, 7, "/o/v.mpg", FitMode::Pixels, false, true));
    const std::string path = dir.write("show.vlt", "[Mine]\r\nkeep=1\r\n");
    document::SaveProject(path, show);
    const std::string lists = dir.write("lists.vlt", "[Mine]\r\nkeep=1\r\n");
    // The same file contents saved with only the two lists give the bytes that the settings save
    // must match once its own section is removed.
    document::SaveProject(lists, show.Photos, show.Music);
    const std::string text = ReadAll(path);
    EXPECT_EQ(withoutOutputSection(text), ReadAll(lists));
    // The settings section comes right after the mark and before the first list section.
    EXPECT_NE(text.find("[Veltrano]\r\nEncoding=UTF-8\r\n"
                        "[VeltranoOutput]\r\nFormat=dvd\r\nTvSystem=pal\r\nSecondsPerPhoto=7\r\n"
                        "OutputFile=/o/v.mpg\r\nFit=pixels\r\nFadeOut=0\r\nExifRotation=1\r\n"
                        "[ListView10]\r\n"),
              std::string::npos)
        << text;

    // Saved again with other settings and no output file, the section keeps its place, its
    // values change and the key of the path goes; the lists stay as a list save writes them.
    Slideshow again = show;
    // An empty output path.
    again.Output = settings(DiscFormat::VCD, TvSystem::NTSC, 3, "", FitMode::Display, true, false);
    document::SaveProject(path, again);
    const std::string second = ReadAll(path);
    EXPECT_EQ(withoutOutputSection(second), ReadAll(lists));
    // The section keeps its place, and OutputFile is gone rather than written empty.
    EXPECT_NE(second.find("[VeltranoOutput]\r\nFormat=vcd\r\nTvSystem=ntsc\r\nSecondsPerPhoto=3\r\n"
                          "Fit=display\r\nFadeOut=1\r\nExifRotation=0\r\n[ListView10]"),
              std::string::npos)
        << second;
}

TEST(ProjectOutput, AnOutputPathAProjectCannotHoldIsLeftOut)
{
    TempDir dir;
    // CanStoreOutputPath rejects each of these: one with a line feed, one with a carriage return,
    // and one with a lone high byte.
    for (const char* path : {"/two\nlines.mpg", "/car\rriage.mpg", "/latin\xE9.mpg"}) {
        Slideshow show = showWith(current());
        show.Output.OutputPath = path;
        show.Output.SecondsPerPhoto = 33;
        EXPECT_FALSE(document::CanStoreOutputPath(path));
        const std::string written = document::SaveProject(dir.file("odd.vlt"), show);
        Slideshow opened;
        opened.Output = current();
        const document::OutputSectionRead read = document::OpenProject(written, opened);
        EXPECT_TRUE(read.Problems.empty()) << read.Problems.front();
        // The stored path is left out, so the path from before the open stays. No problem is
        // reported, because the key is absent.
        EXPECT_EQ(opened.Output.OutputPath, current().OutputPath);
        // 33 lies inside 1 ... 60.
        EXPECT_EQ(opened.Output.SecondsPerPhoto, 33); // the rest is stored
        ASSERT_EQ(opened.Photos.Count(), 1u);
    }
    // A UTF-8 path with a blank can be stored.
    EXPECT_TRUE(document::CanStoreOutputPath("/视频/a b.mpg"));
}

TEST(ProjectOutput, FilesWithoutTheSectionLeaveTheSettingsAsTheyAre)
{
    TempDir dir;
    const Slideshow show = showWith(current());
    const std::string listsOnly = document::SaveProject(dir.file("old"), show.Photos, show.Music);
    const std::string paths[]
        = {dir.write("windows.vlt", ReadAll(VELTRANO_TEST_DATA "/windows-project.vlt")), listsOnly,
           dir.write("other.vlt", "[Output]\r\nFormat=dvd\r\n[veltranooutput]\r\nFormat=dvd\r\n"),
           dir.file("missing.vlt")};
    for (const std::string& path : paths) {
        Slideshow opened;
        const OutputSettings before = settings(DiscFormat::DVD, TvSystem::PAL, 42, "/keep.mpg",
                                               FitMode::Pixels, false, false);
        opened.Output = before;
        const document::OutputSectionRead read = document::OpenProject(path, opened);
        // Found is false for each file, the missing one included, and nothing is reported.
        EXPECT_FALSE(read.Found) << path;
        EXPECT_TRUE(read.Problems.empty()) << path;
        EXPECT_EQ(describe(opened.Output), describe(before)) << path;
    }
}

TEST(ProjectOutput, HandEditedValuesKeepTheSettingTheyCannotGive)
{
    const struct {
        // One or more lines placed inside the settings section.
        const char* line;
        std::string expected; // describe() of current() after the open
        // Whether exactly one problem is expected.
        bool reported;
    } cases[] = {
        // Words in any case and between blanks are taken.
        {"Format= DVD \r\nTvSystem=Pal",
         "dvd pal [720 x 576] 9s /current/now.mpg display fade "
         "no-exif",
         false},
        {"Fit=PIXELS\r\nFadeOut=no\r\nExifRotation=Yes",
         "svcd ntsc [480 x 480] 9s /current/now.mpg pixels no-fade exif", false},
        {"SecondsPerPhoto= 12 ", "svcd ntsc [480 x 480] 12s /current/now.mpg display fade no-exif",
         false},
        // Words it does not know keep the setting.
        {"Format=bluray", describe(current()), true},
        {"TvSystem=secam", describe(current()), true},
        {"Fit=stretch", describe(current()), true},
        {"FadeOut=2", describe(current()), true},
        {"ExifRotation=", describe(current()), true},
        // Seconds: a number is pulled into 1 ... 60, anything else keeps them.
        {"SecondsPerPhoto=999", "svcd ntsc [480 x 480] 60s /current/now.mpg display fade no-exif",
         true},
        {"SecondsPerPhoto=-3", "svcd ntsc [480 x 480] 1s /current/now.mpg display fade no-exif",
         true},
        {"SecondsPerPhoto=abc", describe(current()), true},
        {"SecondsPerPhoto=7.5", describe(current()), true},
        {"SecondsPerPhoto=99999999999", describe(current()), true},
        // Paths: an empty one keeps the file, a relative one is beside the project, GBK is read.
        {"OutputFile=", describe(current()), true},
        {"OutputFile=   ", describe(current()), true},
        {"OutputFile=out/v.mpg", "svcd ntsc [480 x 480] 9s @/out/v.mpg display fade no-exif",
         false},
        {"OutputFile=/\xCA\xD3\xC6\xB5.mpg", // 视频 in GBK
         "svcd ntsc [480 x 480] 9s /视频.mpg display fade no-exif", false},
        // Lines that are no keys, unknown keys and an empty section change nothing.
        {"just words\r\nColour=red", describe(current()), false},
        {"", describe(current()), false},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string path = dir.write("edited.vlt",
                                           std::string("[VeltranoOutput]\r\n") + c.line
                                               + "\r\n[ListView10]\r\nCaption=/p/a.jpg\r\n");
        Slideshow opened;
        opened.Output = current();
        const document::OutputSectionRead read = document::OpenProject(path, opened);
        std::string expected = c.expected;
        // '@' stands for the temporary folder, because a relative path is taken beside the
        // project: out/v.mpg becomes the folder path plus "/out/v.mpg".
        if (const size_t at = expected.find('@'); at != std::string::npos)
            expected.replace(at, 1, dir.path().string());
        EXPECT_EQ(describe(opened.Output), expected) << c.line;
        EXPECT_TRUE(read.Found);
        // Clamped seconds (999 gives 60, -3 gives 1) are both applied and reported.
        ASSERT_EQ(read.Problems.size(), c.reported ? 1u : 0u) << c.line;
        if (c.reported) {
            // The key is the case's text before the first '='; "SecondsPerPhoto=999" gives
            // SecondsPerPhoto. The problem line begins with the path, ": [VeltranoOutput] ", the
            // key and '='.
            const std::string key = std::string(c.line).substr(0, std::string(c.line).find('='));
            EXPECT_EQ(read.Problems[0].find(path + ": [VeltranoOutput] " + key + "="), 0u)
                << read.Problems[0];
        }
        // The open goes on: the list is read.
        ASSERT_EQ(opened.Photos.Count(), 1u) << c.line;
    }
}

TEST(ProjectOutput, EveryBadValueIsReportedOnALineOfItsOwn)
{
    TempDir dir;
    // All seven keys hold a bad value, one of them a Fit value of 1 MiB.
    const std::string path
        = dir.write("bad.vlt",
                    "[VeltranoOutput]\r\nFormat=x\r\nTvSystem=y\r\nSecondsPerPhoto=z\r\n"
                    "OutputFile=\r\nFit="
                        + std::string(1 << 20, 'w')
                        + "\r\nFadeOut=v\r\n"
                          "ExifRotation=u\r\n");
    Slideshow opened;
    opened.Output = current();
    const document::OutputSectionRead read = document::OpenProject(path, opened);
    // No bad value changes any setting.
    EXPECT_EQ(describe(opened.Output), describe(current()));
    // One problem line for each key, in the order the keys appear.
    ASSERT_EQ(read.Problems.size(), 7u);
    for (const std::string& line : read.Problems)
        EXPECT_LT(line.size(), path.size() + 200) << line.substr(0, 300); // a long value is cut
    EXPECT_NE(read.Problems[0].find("Format=x: not vcd, svcd, dvd or mp4"), std::string::npos)
        << read.Problems[0];
}

} // namespace

// An mp4 format writes Format=mp4 and then a Size line, before TvSystem.
TEST(ProjectOutput, AnMp4FormatStoresItsSizeBesideTheWordMp4)
{
    TempDir dir;
    const std::string path = dir.file("hd.vlt");
    Slideshow show = showWith(settings(DiscFormat::Mp4Hd720, TvSystem::PAL, 3, "/o/hd.mp4",
                                       FitMode::Display, true, true));
    document::SaveProject(path, show);
    EXPECT_NE(ReadAll(path).find("[VeltranoOutput]\r\nFormat=mp4\r\nSize=720p\r\nTvSystem=pal\r\n"),
              std::string::npos)
        << ReadAll(path);
    // A disc saved over it drops the size.
    show.Output.SelectFormat(DiscFormat::DVD);
    // Saved as DVD, the Size key is removed, not left with its old value.
    document::SaveProject(path, show);
    EXPECT_EQ(ReadAll(path).find("Size="), std::string::npos) << ReadAll(path);

    // Hand-edited: mp4 alone is 1080p; a bad size is reported and keeps the size there was.
    struct Case {
        const char* section;
        DiscFormat before, after;
        size_t problems;
    };
    // Format=mp4 alone gives 1080p. A bad size is reported and keeps a 720p that was already
    // there. After a disc format it falls back to 1080p. A size beside a disc format is ignored
    // without a report.
    const Case cases[] = {
        {"Format=mp4\r\n", DiscFormat::VCD, DiscFormat::Mp4Hd1080, 0},
        {"Format=MP4\r\nSize= 720P \r\n", DiscFormat::VCD, DiscFormat::Mp4Hd720, 0},
        {"Format=mp4\r\nSize=4k\r\n", DiscFormat::Mp4Hd720, DiscFormat::Mp4Hd720, 1},
        {"Format=mp4\r\nSize=4k\r\n", DiscFormat::SVCD, DiscFormat::Mp4Hd1080, 1},
        {"Format=dvd\r\nSize=720p\r\n", DiscFormat::VCD, DiscFormat::DVD, 0},
    };
    for (const Case& c : cases) {
        const std::string file = dir.write(
            "edited.vlt", std::string("[VeltranoOutput]\r\n") + c.section + "[ListView10]\r\n");
        Slideshow opened;
        // The format in place before the open decides what a bad size keeps.
        opened.Output.SelectFormat(c.before);
        const document::OutputSectionRead read = document::OpenProject(file, opened);
        EXPECT_EQ(opened.Output.Format, c.after) << c.section;
        EXPECT_EQ(read.Problems.size(), c.problems) << c.section;
    }
}
