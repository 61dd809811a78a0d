// veltrano-cli's disc images: "convert --disc-image" and the disc-image command, read back
// with lsdvd and vcd-info.

#include "effects/FrameBitmap.h"
#include "imaging/PngFile.h"
#include "tests/cli/RunCli.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using testing_helpers::CliResult;
using testing_helpers::RunCli;
using testing_helpers::RunProgram;
using testing_helpers::TempDir;

// Two tiny photos in dir; their paths.
std::vector<std::string> twoPhotos(const TempDir& dir)
{
    // Writes p0.png and p1.png, each a 32 x 24 picture of a single colour that differs between the
    // two, and returns their paths in that order.
    std::vector<std::string> paths;
    for (int i = 0; i < 2; ++i) {
        paths.push_back(dir.file("p" + std::to_string(i) + ".png"));
        imaging::WritePng(effects::FrameBitmap(32, 24, i ? 0x2040f0u : 0xf04020u), paths.back());
    }
    return paths;
}

// Reads the chapter count of title 1 from lsdvd's listing of the image, or returns -1 when no
// "Title: 01, ... Chapters: N," line appears, as when lsdvd cannot be run or cannot read the
// image.
int chapterCount(const std::string& iso)
{
    const std::string out = RunProgram({"lsdvd", "-c", iso}).output;
    const std::regex chapters(R"(Title: 01, .* Chapters: (\d+),)");
    std::smatch m;
    return std::regex_search(out, m, chapters) ? std::stoi(m[1]) : -1;
}

TEST(DiscImageCommands, ConvertMakesTheImageAfterTheMpeg)
{
    TempDir dir;
    const auto photos = twoPhotos(dir);
    // With --disc-image, convert writes the MPEG and then builds the ISO from it; one chapter per
    // photo gives 2.
    const CliResult dvd
        = RunCli({"convert", "--photo", photos[0], photos[1], "--format", "dvd", "--seconds", "1",
                  "-o", dir.file("show.mpg"), "--disc-image", dir.file("show.iso")});
    ASSERT_EQ(dvd.exitCode, 0) << dvd.err;
    // The report may come on either stream, so out and err are searched together.
    EXPECT_NE((dvd.out + dvd.err).find("written: " + dir.file("show.iso")), std::string::npos)
        << dvd.err;
    EXPECT_EQ(chapterCount(dir.file("show.iso")), 2);

    // The extension is matched regardless of case here: s.CUE is accepted as the cue sheet of an
    // SVCD.
    const CliResult vcd
        = RunCli({"convert", "--photo", photos[0], photos[1], "--format", "svcd", "--tv", "pal",
                  "--seconds", "1", "-o", dir.file("s.mpg"), "--disc-image", dir.file("s.CUE")});
    ASSERT_EQ(vcd.exitCode, 0) << vcd.err;
    // vcd-info reads the image through its cue file and must recognise it as an SVCD.
    const auto info = RunProgram({"vcd-info", "-t", "-f", "--cue-file", dir.file("s.CUE")});
    EXPECT_NE(info.output.find("SVCD detected"), std::string::npos) << info.output;
}

TEST(DiscImageCommands, DiscImageOfAFileMadeEarlierTakesItsChaptersFromThePhotos)
{
    TempDir dir;
    const auto photos = twoPhotos(dir);
    ASSERT_EQ(RunCli({"convert", "--photo", photos[0], photos[1], "--format", "dvd", "--tv", "pal",
                      "--seconds", "1", "-o", dir.file("show.mpg")})
                  .exitCode,
              0);
    ASSERT_EQ(RunCli({"project", "create", dir.file("show.vlt"), "--photo", photos[0], photos[1]})
                  .exitCode,
              0);
    // Each case's arguments follow the MPEG and image names. With none, the disc has one chapter.
    // The photos with their seconds, or the project holding the same photos, give one chapter per
    // photo.
    struct {
        std::vector<std::string> extra;
        int chapters;
    } cases[] = {
        {{}, 1},
        {{"--photo", photos[0], photos[1], "--seconds", "1"}, 2},
        {{dir.file("show.vlt"), "--seconds", "1"}, 2},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"disc-image", dir.file("show.mpg"), dir.file("d.iso")};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const CliResult r = RunCli(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // No --format or --tv is given in any case, so DVD-PAL is taken from the MPEG itself.
        EXPECT_NE(r.out.find("(DVD-PAL, "), std::string::npos) << r.out;
        // args.size() tells which case failed: 3, 8 or 6 arguments.
        EXPECT_EQ(chapterCount(dir.file("d.iso")), c.chapters) << args.size();
    }
}

TEST(DiscImageCommands, BadCommandLinesAndFilesAreRefusedByName)
{
    TempDir dir;
    const auto photos = twoPhotos(dir);
    const std::string notMpeg = dir.write("notes.mpg", "just some text");
    // Every case must exit with 2 and print its words. A DVD needs an .iso and the default format
    // a .cue, and -o - leaves no MPEG file to build from. With --format dvd the text file is not
    // refused as a non-MPEG, so dvdauthor's failure, naming the image, is what stops it.
    struct {
        std::vector<std::string> args;
        std::string words;
    } cases[] = {
        {{"convert", "--photo", photos[0], "--format", "dvd", "-o", dir.file("a.mpg"),
          "--disc-image", dir.file("a.cue")},
         "the disc image of a DVD is named *.iso"},
        {{"convert", "--photo", photos[0], "-o", dir.file("b.mpg"), "--disc-image",
          dir.file("b.iso")},
         "the disc image of a VCD or SVCD is named *.cue"},
        {{"convert", "--photo", photos[0], "-o", "-", "--disc-image", dir.file("c.cue")},
         "--disc-image needs the MPEG as a file"},
        {{"disc-image", notMpeg, dir.file("d.iso")}, notMpeg + ": not an MPEG file"},
        {{"disc-image", notMpeg, dir.file("e.iso"), "--format", "dvd"},
         dir.file("e.iso") + ": dvdauthor failed"},
        {{"disc-image", notMpeg, dir.file("f.iso"), "--format", "dvd", "--seconds", "2"},
         "--seconds needs the photos"},
        {{"disc-image", notMpeg}, "give the MPEG file and the image's name first"},
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.words;
        EXPECT_NE(r.err.find(c.words), std::string::npos) << r.err;
    }
    // Nothing was converted for a command line that was refused.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"notes.mpg", "p0.png", "p1.png"}));
}

} // namespace
