/*
 * Tests the building of disc images from slideshows made by the fixtures: DVD ISO images with
 * their authored folder, VCD and SVCD cue and bin pairs, reading the disc format back from an
 * MPEG, chapter-list text, and the error messages. Each test gets a slideshow through
 * MadeSlideshow, turns it into a request with RequestFor, points ImagePath into a TempDir and
 * calls disc::MakeDiscImage. The results are checked with external programs such as isoinfo,
 * lsdvd, ffmpeg and vcd-info. Error messages are caught as text through errorOf and must start
 * with the named path and ": ". The tests that check for missing tools change PATH through
 * withPath, so the test process can still find its own programs outside that call.
 */
#include "DiscFixtures.h"

#include "base/FileError.h"
#include "disc/StreamFormat.h"
#include "tests/support/AsNobody.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace disc_tests;
using convert::DiscFormat;
using convert::TvSystem;
using testing_helpers::ReadAll;
using testing_helpers::RunProgram;
using testing_helpers::TempDir;
namespace fs = std::filesystem;

namespace {

// Runs body and returns the what() text of a std::exception it throws, or an empty string when it
// returns normally. A case that expects an error then fails on its find or rfind check instead of
// aborting; exceptions not derived from std::exception pass through.
std::string errorOf(const std::function<void()>& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// The first-play program's first command in the disc's VIDEO_TS.IFO, as 8 bytes of hex.
std::string firstPlayCommand(const std::string& ifo)
{
    const std::string d = ReadAll(ifo);
    // Reads bytes big-endian: the bytes 0x01 0x02 give 0x0102 = 258. d.at throws std::out_of_range
    // if the file is too short.
    auto word = [&d](size_t at, int bytes) {
        size_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v = v << 8 | uint8_t(d.at(at + size_t(i)));
        return v;
    };
    // A four-byte offset at 0x84 locates a block in the file, and a two-byte value at 0xE4 inside
    // that block is added to it. For example, pgc 0x400 plus 0x00EC puts the commands at 0x4EC.
    const size_t pgc = word(0x84, 4);
    const size_t commands = pgc + word(pgc + 0xE4, 2);
    // A zero first word in the command area is returned as readable text, so the EXPECT_EQ shows
    // it rather than hex.
    if (word(commands, 2) == 0)
        return "no pre-command";
    // Sixteen hex digits plus the NUL. Each snprintf call writes two digits and a NUL, which the
    // next call overwrites; size 3 leaves room for it.
    char hex[17];
    for (int i = 0; i < 8; ++i)
        std::snprintf(hex + 2 * i, 3, "%02x", unsigned(uint8_t(d.at(commands + 8 + size_t(i)))));
    return hex;
}

// Runs body with PATH set to path, then puts PATH back.
void withPath(const std::string& path, const std::function<void()>& body)
{
    // The old value is copied before setenv replaces it. It is restored on both the normal and the
    // exception path, so a failing case cannot leave later tests with the test's PATH.
    const std::string old = std::getenv("PATH");
    setenv("PATH", path.c_str(), 1);
    try {
        body();
    } catch (...) {
        setenv("PATH", old.c_str(), 1);
        throw;
    }
    setenv("PATH", old.c_str(), 1);
}

// Reports any entry whose name contains ".work-" or ".part", the names this file treats as
// leftovers of an unfinished build.
bool anyWorkFolderIn(const TempDir& dir)
{
    for (const std::string& name : dir.entries())
        if (name.find(".work-") != std::string::npos || name.find(".part") != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(DvdImage, HasOneTitleWithAChapterAtEveryPhotoAndStartsItByItself)
{
    const Slideshow& show = MadeSlideshow(DiscFormat::DVD, TvSystem::NTSC);
    TempDir out;
    const std::string iso = out.file("show.iso");
    // For a DVD, MakeDiscImage keeps a show.dvd folder beside the image; the checks below read it,
    // and the last check makes sure these are the only two entries.
    disc::MakeDiscImage(RequestFor(show, iso));

    // In the isoinfo -f listing, files carry the ISO 9660 ";1" version suffix and directories do
    // not, so /AUDIO_TS is matched without it.
    const auto files = RunProgram({"isoinfo", "-f", "-i", iso});
    for (const char* f :
         {"/VIDEO_TS/VIDEO_TS.IFO;1", "/VIDEO_TS/VIDEO_TS.BUP;1", "/VIDEO_TS/VTS_01_0.IFO;1",
          "/VIDEO_TS/VTS_01_0.BUP;1", "/VIDEO_TS/VTS_01_1.VOB;1", "/AUDIO_TS"})
        EXPECT_NE(files.output.find(f), std::string::npos) << f << " in\n" << files.output;
    // lsdvd reads the image through its UDF file system, as players do.
    const std::vector<double> chapters = ChapterLengths(iso);
    // Two photos give two chapters: one from frame 0 and one from the second photo's start.
    ASSERT_EQ(chapters.size(), 2u);
    // The second photo comes in at frame 81 (2.70 s); a chapter starts on a group of
    // pictures, at most half a second away.
    EXPECT_NEAR(chapters[0], 81 / (30000.0 / 1001), 0.5);
    // Together the chapters span the whole show: TotalFrames divided by the NTSC rate 30000/1001,
    // about 29.97 frames a second.
    EXPECT_NEAR(chapters[0] + chapters[1], show.Plan.TotalFrames / (30000.0 / 1001), 0.5);

    const std::string videoTs = out.file("show.dvd/VIDEO_TS");
    // The disc must start playing by itself, so the first command of that block must be these
    // eight bytes.
    EXPECT_EQ(firstPlayCommand(videoTs + "/VIDEO_TS.IFO"), "3002000000010000"); // jump title 1
    // With -v error, ffmpeg prints only decoding errors and sends frames to the null muxer. Empty
    // output and exit code 0 therefore mean the VOB decoded without error.
    const auto decode
        = RunProgram({"ffmpeg", "-v", "error", "-i", videoTs + "/VTS_01_1.VOB", "-f", "null", "-"});
    EXPECT_EQ(decode.exitCode, 0);
    EXPECT_EQ(decode.output, "");
    EXPECT_EQ(out.entries(), (std::vector<std::string>{"show.dvd", "show.iso"}));
}

TEST(DvdImage, APalDiscWithoutChaptersHasOneChapter)
{
    // The path given here is a placeholder; the real ImagePath is set once the temporary folder
    // exists.
    disc::DiscImageRequest request = RequestFor(MadeSlideshow(DiscFormat::DVD, TvSystem::PAL), "");
    TempDir out;
    request.ImagePath = out.file("-pal.iso"); // a name that looks like an option
    // With no chapter times at all, the title must still get a single chapter.
    request.Chapters.clear();
    disc::MakeDiscImage(request);
    EXPECT_EQ(ChapterLengths(request.ImagePath).size(), 1u);
    const auto info = RunProgram({"lsdvd", "-x", request.ImagePath});
    EXPECT_NE(info.output.find("Format: PAL"), std::string::npos) << info.output;
    // The expected disc title "_PAL" comes from the image's file name "-pal.iso".
    EXPECT_NE(info.output.find("Disc Title: _PAL"), std::string::npos) << info.output;
}

TEST(DvdImage, ReplacesAnImageAndAFolderMadeEarlierButNothingElse)
{
    const disc::DiscImageRequest made
        = RequestFor(MadeSlideshow(DiscFormat::DVD, TvSystem::NTSC), "");
    TempDir out;
    // A copy, so the two halves of the test can each set their own ImagePath.
    disc::DiscImageRequest request = made;
    request.ImagePath = out.file("again.iso");
    out.write("again.iso", "old image");
    // Earlier output is faked as an image holding junk text and a folder holding a VIDEO_TS.IFO,
    // the layout a DVD build leaves.
    fs::create_directories(out.file("again.dvd/VIDEO_TS"));
    out.write("again.dvd/VIDEO_TS/VIDEO_TS.IFO", "old");
    disc::MakeDiscImage(request);
    EXPECT_EQ(ChapterLengths(request.ImagePath).size(), 2u);
    // The old IFO must have been rewritten, and no scratch entry may remain after the replacement.
    EXPECT_NE(ReadAll(out.file("again.dvd/VIDEO_TS/VIDEO_TS.IFO")), "old");
    EXPECT_FALSE(anyWorkFolderIn(out));

    // A folder of that name that holds something else stays, and so does the old image.
    request.ImagePath = out.file("mine.iso");
    out.write("mine.iso", "old image");
    fs::create_directories(out.file("mine.dvd"));
    out.write("mine.dvd/notes.txt", "keep me");
    // This folder holds a file the build did not write. The call must fail without touching either
    // that file or the old image.
    const std::string error = errorOf([&] { disc::MakeDiscImage(request); });
    EXPECT_NE(error.find("mine.dvd: holds other things"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(out.file("mine.dvd/notes.txt")), "keep me");
    EXPECT_EQ(ReadAll(out.file("mine.iso")), "old image");
}

// One row of the VCD suite: the format and TV system to build, and a text that vcd-info must print
// for the result.
struct VcdCase {
    DiscFormat Format;
    TvSystem Tv;
    const char* Detected;
};

class VcdImage : public ::testing::TestWithParam<VcdCase> { };

TEST_P(VcdImage, HasTheMpegAsItsOneVideoTrack)
{
    const Slideshow& show = MadeSlideshow(GetParam().Format, GetParam().Tv);
    TempDir out;
    // A stale cue sheet comes first. The build must overwrite it and leave only the cue and the
    // .bin named after it.
    out.write("show.cue", "old sheet");
    disc::MakeDiscImage(RequestFor(show, out.file("show.cue")));
    EXPECT_EQ(out.entries(), (std::vector<std::string>{"show.bin", "show.cue"}));
    const std::string sheet = ReadAll(out.file("show.cue"));
    // rfind(..., 0) == 0 tests that the sheet begins with this FILE line, which names the .bin
    // without a folder.
    EXPECT_EQ(sheet.rfind("FILE \"show.bin\" BINARY", 0), 0u) << sheet;

    const auto info
        = RunProgram({"vcd-info", "-t", "-f", "-T", "--cue-file", out.file("show.cue")});
    EXPECT_EQ(info.exitCode, 0) << info.output;
    EXPECT_NE(info.output.find(GetParam().Detected), std::string::npos) << info.output;
    // Track 1 holds the disc's file system, track 2 the MPEG; no third track.
    EXPECT_NE(info.output.find("  2: "), std::string::npos) << info.output;
    EXPECT_EQ(info.output.find("  3: "), std::string::npos) << info.output;
}

// VCD is checked with NTSC and SVCD with PAL, one row each.
INSTANTIATE_TEST_SUITE_P(Formats, VcdImage,
                         ::testing::Values(VcdCase{DiscFormat::VCD, TvSystem::NTSC, "VCD 2.0"},
                                           VcdCase{DiscFormat::SVCD, TvSystem::PAL, "SVCD"}));

// ReadStreamFormat must recover from the MPEG alone the format and TV system the slideshow was
// made with. Comparing profile names compares both at once.
TEST(StreamFormat, ReadsTheDiscFromTheVideoStream)
{
    for (const auto& [format, tv] :
         {std::pair{DiscFormat::VCD, TvSystem::NTSC}, std::pair{DiscFormat::SVCD, TvSystem::PAL},
          std::pair{DiscFormat::DVD, TvSystem::NTSC}, std::pair{DiscFormat::DVD, TvSystem::PAL}}) {
        const disc::StreamFormat s
            = disc::ReadStreamFormat(MadeSlideshow(format, tv).Input.OutputPath);
        EXPECT_EQ(convert::ProfileName(s.Format, s.Tv), convert::ProfileName(format, tv));
    }
}

TEST(StreamFormat, RefusesWhatIsNoDiscVideo)
{
    TempDir dir;
    // A sequence header of 100 x 100 pixels: MPEG video, but of no disc.
    const std::string odd = dir.write("odd.mpg", std::string("\0\0\1\xB3\x06\x40\x64\x13", 8));
    const std::string text = dir.write("text.mpg", "hello, not a video");
    // Each case gives the FileError kind expected, the path the error must carry, and words its
    // detail must hold.
    struct {
        std::string path;
        base::FileError::Kind kind;
        const char* words;
    } cases[] = {
        {odd, base::FileError::Kind::Unsupported, "100 x 100 MPEG-1 video is not of a VCD"},
        {text, base::FileError::Kind::NotOfType, "not an MPEG file"},
        {dir.file("none.mpg"), base::FileError::Kind::Missing, "cannot open"},
    };
    for (const auto& c : cases) {
        try {
            disc::ReadStreamFormat(c.path);
            // Reached only if no error was thrown for a file that must be refused.
            ADD_FAILURE() << c.path << " was read";
        } catch (const base::FileError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.path;
            EXPECT_EQ(e.path(), c.path);
            EXPECT_NE(e.detail().find(c.words), std::string::npos) << e.what();
        }
    }
}

// Only FramesPerPhoto is set on the plan; the expected times are the three starts that
// PhotoChapterTimes derives from it at the NTSC rate.
TEST(ChapterList, PhotoStartsAsDvdauthorTimes)
{
    convert::ConversionPlan plan;
    plan.FramesPerPhoto = 150; // 5 s at 30 frames a second
    const std::vector<double> times = disc::PhotoChapterTimes(plan, 3, 30000.0 / 1001);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_EQ(disc::ChapterListText(times), "0:00:00.000,0:00:06.706,0:00:13.380");
    // An empty list still yields one chapter, at zero.
    EXPECT_EQ(disc::ChapterListText({}), "0:00:00.000");
    // Times are cut, not rounded, to milliseconds: 59.9999 gives 59.999, and 3725.25 s is 1 h 2
    // min 5.25 s.
    EXPECT_EQ(disc::ChapterListText({3725.25, 59.9999}), "1:02:05.250,0:00:59.999");
}

TEST(DiscImageErrors, EachNamesTheFileAndTheReason)
{
    const disc::DiscImageRequest dvd
        = RequestFor(MadeSlideshow(DiscFormat::DVD, TvSystem::NTSC), "");
    const disc::DiscImageRequest vcd
        = RequestFor(MadeSlideshow(DiscFormat::VCD, TvSystem::NTSC), "");
    TempDir out;
    const std::string notMpeg = out.write("notes.mpg", "not a video at all");
    // link.iso points at a file that does not exist; the last checks make sure the build never
    // created that target.
    fs::create_symlink(out.file("elsewhere.iso"), out.file("link.iso"));
    struct {
        disc::DiscImageRequest request;
        std::string image;
        std::string mpeg; // empty: the request's
        std::string words;
    } cases[] = {
        {dvd, out.file("show.cue"), "", "the image of a DVD is named \"*.iso\""},
        {vcd, out.file("show.iso"), "", "the image of a VCD or SVCD is named \"*.cue\""},
        {dvd, out.file("none/show.iso"), "", "cannot make a work folder beside it"},
        {dvd, out.file("link.iso"), "", "is a symbolic link"},
        {dvd, out.file("bad.iso"), notMpeg, "dvdauthor failed"},
        {vcd, out.file("bad.cue"), notMpeg, "vcdimager failed"},
        {dvd, out.file("x.iso"), out.file("missing.mpg"), "cannot open"},
    };
    for (auto& c : cases) {
        c.request.ImagePath = c.image;
        if (!c.mpeg.empty())
            c.request.MpegPath = c.mpeg;
        const std::string error = errorOf([&] { disc::MakeDiscImage(c.request); });
        // Only the missing-MPEG case names the input file; every other error must start with the
        // image path.
        const std::string named = c.mpeg.find("missing") != std::string::npos ? c.mpeg : c.image;
        EXPECT_EQ(error.rfind(named + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.words), std::string::npos) << error;
    }
    EXPECT_FALSE(fs::exists(out.file("elsewhere.iso")));
    // No image, cue, bin or work folder from any failed case may remain, only the two files the
    // test made.
    EXPECT_EQ(out.entries(), (std::vector<std::string>{"link.iso", "notes.mpg"}));
}

TEST(DiscImageErrors, AMissingToolIsNamedWithItsPackage)
{
    const disc::DiscImageRequest dvd
        = RequestFor(MadeSlideshow(DiscFormat::DVD, TvSystem::NTSC), "");
    const disc::DiscImageRequest svcd
        = RequestFor(MadeSlideshow(DiscFormat::SVCD, TvSystem::PAL), "");
    TempDir out, tools;
    // dvdauthor alone: the ISO's tool is the one missing.
    const auto dvdauthor = RunProgram({"sh", "-c", "command -v dvdauthor"}).output;
    fs::create_symlink(dvdauthor.substr(0, dvdauthor.find('\n')), tools.file("dvdauthor"));
    struct {
        disc::DiscImageRequest request;
        std::string path, image, words;
    } cases[] = {
        {dvd, out.file("empty"), out.file("a.iso"),
         "dvdauthor is not installed (Debian package \"dvdauthor\")"},
        {dvd, tools.path().string(), out.file("b.iso"),
         "genisoimage is not installed (Debian package \"genisoimage\")"},
        {svcd, out.file("empty"), out.file("c.cue"),
         "vcdimager is not installed (Debian package \"vcdimager\")"},
    };
    for (auto& c : cases) {
        c.request.ImagePath = c.image;
        std::string error;
        // PATH is changed only around the build, so RunProgram and the test's own lookups see the
        // normal PATH.
        withPath(c.path, [&] { error = errorOf([&] { disc::MakeDiscImage(c.request); }); });
        EXPECT_EQ(error, c.image + ": " + c.words);
    }
    // No failed case may leave anything in out; the message shows the first leftover.
    EXPECT_TRUE(out.entries().empty()) << out.entries().front();
}

TEST(DiscImageErrors, AFolderThatCannotBeWrittenLeavesNothing)
{
    disc::DiscImageRequest request = RequestFor(MadeSlideshow(DiscFormat::VCD, TvSystem::NTSC), "");
    TempDir out;
    // Only the owner may write to out, so the build, run as nobody, cannot create anything there.
    fs::permissions(out.path(),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                        | fs::perms::others_read | fs::perms::others_exec);
    // The source folder and the MPEG are opened to others, so nobody can still read the input and
    // the output folder is the only thing refused.
    fs::permissions(SourceFolder().path(), fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    fs::permissions(request.MpegPath, fs::perms::others_read, fs::perm_options::add);
    request.ImagePath = out.file("show.cue");
    // The body runs as another user and reports through its return value: 0 when the error starts
    // with the image path and names "Permission denied".
    const int status = testing_helpers::RunAsNobody([&] {
        const std::string error = errorOf([&] { disc::MakeDiscImage(request); });
        return error.rfind(request.ImagePath + ": ", 0) == 0
                && error.find("Permission denied") != std::string::npos
            ? 0
            : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(out.entries().empty());
}
