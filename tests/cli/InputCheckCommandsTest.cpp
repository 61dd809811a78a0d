// veltrano-cli's check of the photos and music files before it converts or plans: every bad
// file named on its own line, nothing written.

#include "effects/FrameBitmap.h"
#include "imaging/PngFile.h"
#include "tests/cli/RunCli.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using testing_helpers::CliResult;
using testing_helpers::RunCli;
using testing_helpers::TempDir;

class CliInputCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        imaging::WritePng(effects::FrameBitmap(32, 24, 0), dir.file("good.png"));
        dir.write("sound.wav", "RIFF");
        dir.write("text.jpg", "this is not a picture");
    }

    // The photos and music of every case: one good photo, three bad ones, a missing song.
    std::vector<std::string> inputs() const
    {
        // The order matters: the expected lines follow it, and good.png, the one usable file,
        // produces none.
        return {"--photo",
                dir.file("good.png"),
                dir.file("gone.jpg"),
                dir.file("sound.wav"),
                dir.file("text.jpg"),
                "--music",
                dir.file("missing.mp3")};
    }

    std::string expectedLines() const
    {
        // One line per bad file in input order. A missing file gives the system's reason,
        // sound.wav is refused for its .wav extension, and text.jpg fails the JPEG check.
        return dir.file("gone.jpg") + ": cannot open file: No such file or directory\n"
            + dir.file("sound.wav") + ": 未知图片文件扩展(.wav)\n" + dir.file("text.jpg")
            + ": not a JPEG file\n" + dir.file("missing.mp3")
            + ": cannot open file: No such file or directory\n";
    }

    TempDir dir;
};

TEST_F(CliInputCheck, ConvertNamesEveryBadFileAndWritesNothing)
{
    // -o comes ahead of the inputs, which are appended after it.
    std::vector<std::string> args = {"convert", "-o", dir.file("out.mpg")};
    for (const std::string& a : inputs())
        args.push_back(a);
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, expectedLines());
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.mpg")));
    // No name may start with ".part", so no partial output is left beside the inputs.
    for (const std::string& name : dir.entries())
        EXPECT_NE(name.find(".part"), 0u) << name;
}

TEST_F(CliInputCheck, PlanMakesTheSameCheck)
{
    std::vector<std::string> args = {"plan"};
    for (const std::string& a : inputs())
        args.push_back(a);
    // Plan runs the same check and stops with status 1 before printing any plan.
    const CliResult text = RunCli(args);
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_EQ(text.err, expectedLines());
    EXPECT_EQ(text.out, "");

    args.push_back("--json");
    const CliResult json = RunCli(args);
    EXPECT_EQ(json.exitCode, 1);
    // With --json the problems go to standard output as one object. Each entry gives the file,
    // photo or music, and the same reason text the plain mode printed.
    EXPECT_EQ(
        json.out,
        "{\"problems\": [{\"file\": \"" + dir.file("gone.jpg")
            + "\", \"type\": \"photo\", \"reason\": \"cannot open file: No such file or "
              "directory\"}, {\"file\": \""
            + dir.file("sound.wav")
            + "\", \"type\": \"photo\", \"reason\": \"未知图片文件扩展(.wav)\"}, {\"file\": \""
            + dir.file("text.jpg")
            + "\", \"type\": \"photo\", \"reason\": \"not a JPEG file\"}, {\"file\": \""
            + dir.file("missing.mp3")
            + "\", \"type\": \"music\", \"reason\": \"cannot open file: No such file or "
              "directory\"}]}\n");
}

TEST_F(CliInputCheck, AMissingMusicFileIsAnErrorNotASilentVideo)
{
    // With one good photo and a missing song, the song alone fails the run with status 1 and its
    // own line.
    const CliResult r = RunCli({"convert", "--photo", dir.file("good.png"), "--music",
                                dir.file("missing.mp3"), "-o", dir.file("out.mpg")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, dir.file("missing.mp3") + ": cannot open file: No such file or directory\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.mpg")));
}

TEST_F(CliInputCheck, ProjectCreateNamesEverySkippedFile)
{
    const CliResult r
        = RunCli({"project", "create", dir.file("p.vlt"), "--photo", dir.file("good.png"),
                  dir.file("song.mp3"), dir.file("good.png"), "--music", dir.file("good.png")});
    // Project create skips bad entries instead of failing. It exits with 0 and prints one line
    // each for an .mp3 given as a photo, good.png given a second time, and a .png given as music.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err,
              dir.file("song.mp3") + ": skipped: not a photo file (.mp3)\n" + dir.file("good.png")
                  + ": skipped: listed twice\n" + dir.file("good.png")
                  + ": skipped: not a music file (.png)\n");
}

// A JPEG cut at half its size passes the check (its header is whole), is shown with its
// missing part grey, and the run warns naming it.
TEST_F(CliInputCheck, ATruncatedJpegIsShownAndNamedInAWarning)
{
    const std::string full = dir.file("full.jpg");
    // ffmpeg draws one 320 x 240 test picture at high JPEG quality (-q:v 2); the test needs ffmpeg
    // on the PATH.
    const std::string make = "ffmpeg -v error -y -f lavfi -i testsrc=s=320x240 -frames:v 1 "
                             "-q:v 2 '"
        + full + "'";
    ASSERT_EQ(std::system(make.c_str()), 0);
    const std::string bytes = testing_helpers::ReadAll(full);
    // Keeping the first half of the bytes leaves the header whole and cuts the picture data.
    const std::string cut = dir.write("cut.jpg", bytes.substr(0, bytes.size() / 2));
    const std::string warning
        = "warning: " + cut + ": the file ends early; the missing part of the picture is grey\n";

    const CliResult frame
        = RunCli({"frame", cut, "--format", "vcd", "--tv", "ntsc", "-o", dir.file("frame.png")});
    EXPECT_EQ(frame.exitCode, 0) << frame.err;
    // The warning is frame's entire error text, while convert prints other lines too, so there it
    // is only searched for.
    EXPECT_EQ(frame.err, warning);

    const CliResult run
        = RunCli({"convert", "--photo", cut, "--seconds", "1", "-o", dir.file("out.mpg")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find(warning), std::string::npos) << run.err;
}

} // namespace
