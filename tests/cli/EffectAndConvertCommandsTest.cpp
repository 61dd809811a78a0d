// veltrano-cli's effect, conversion and file commands, run as a user runs them.

#include "effects/EffectTable.h"
#include "effects/FrameBitmap.h"
#include "imaging/PngFile.h"
#include "tests/cli/RunCli.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using effects::FrameBitmap;
using testing_helpers::CliResult;
using testing_helpers::RunCli;
using testing_helpers::TempDir;

// The left half (x < w / 2) is 0x112233 and the right half 0x445566; for w = 40 that is columns 0
// to 19 and 20 to 39.
FrameBitmap twoColumns(int w, int h)
{
    FrameBitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.row(y)[x] = x < w / 2 ? 0x112233u : 0x445566u;
    return b;
}

TEST(EffectCommands, ListsTheTable)
{
    const CliResult r = RunCli({"effects"});
    ASSERT_EQ(r.exitCode, 0);
    // One line per effect, so the newline count equals effects::EffectCount, numbered from 1.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), effects::EffectCount);
    // 20 characters: "1", a tab, the 17 characters of the name and the newline.
    EXPECT_EQ(r.out.substr(0, 20), "1\tExpand from right\n");
    // The newlines on both sides make a whole line match, not a longer number ending in 76 or 150.
    EXPECT_NE(r.out.find("\n76\tUnven shred from bottom\n"), std::string::npos);
    EXPECT_NE(r.out.find("\n150\tRotational star\n"), std::string::npos);
}

TEST(EffectCommands, DrawsOneStageExactly)
{
    TempDir dir;
    imaging::WritePng(FrameBitmap(40, 20, 0x000000), dir.file("a.png"));
    imaging::WritePng(twoColumns(40, 20), dir.file("b.png"));
    // "Reveal from left" at 25: the Image's first 10 columns over the black picture.
    const CliResult r = RunCli({"effect", "5", "--progress", "25", "--from", dir.file("a.png"),
                                "--to", dir.file("b.png"), "-o", dir.file("out.png")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const FrameBitmap out = imaging::ReadPng(dir.file("out.png"));
    // Progress 25 of 100 across 40 columns gives 10 columns, all inside the 20-wide 0x112233 half;
    // row 7 is one row in the middle of the 20.
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(out.pixel(x, 7), x < 10 ? 0x112233u : 0u) << x;

    // The seed sets the generator: the same seed twice gives the same shreds.
    auto shred = [&](const char* seed, const char* name) {
        return RunCli({"effect", "65", "--progress", "50", "--from", dir.file("a.png"), "--to",
                       dir.file("b.png"), "-o", dir.file(name), "--seed", seed})
            .exitCode;
    };
    ASSERT_EQ(shred("7", "s1.png"), 0);
    ASSERT_EQ(shred("7", "s2.png"), 0);
    // The two outputs are compared as decoded bitmaps, through FrameBitmap's equality.
    EXPECT_EQ(imaging::ReadPng(dir.file("s1.png")), imaging::ReadPng(dir.file("s2.png")));
}

TEST(EffectCommands, BadArgumentsAndFiles)
{
    TempDir dir;
    imaging::WritePng(FrameBitmap(40, 20), dir.file("a.png"));
    imaging::WritePng(FrameBitmap(30, 20), dir.file("small.png"));
    // Command-line mistakes exit with 2 and unusable files with 1; inErr is a piece of the
    // expected error text, such as the option or file at fault.
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* inErr;
    };
    const std::string a = dir.file("a.png"), o = dir.file("o.png");
    // The cases, in order: an effect number one past the table, progress 101, no progress, a
    // negative seed, a missing --from file, and a 30 x 20 --to picture against the 40 x 20 --from.
    // Then gallery without -o, and an unknown command.
    const Case cases[] = {
        {{"effect", std::to_string(effects::EffectCount + 1), "--progress", "5", "--from", a,
          "--to", a, "-o", o},
         2,
         "usage"},
        {{"effect", "5", "--progress", "101", "--from", a, "--to", a, "-o", o}, 2, "usage"},
        {{"effect", "5", "--from", a, "--to", a, "-o", o}, 2, "--progress"},
        {{"effect", "5", "--progress", "5", "--from", a, "--to", a, "-o", o, "--seed", "-1"},
         2,
         "--seed"},
        {{"effect", "5", "--progress", "5", "--from", dir.file("none.png"), "--to", a, "-o", o},
         1,
         "none.png"},
        {{"effect", "5", "--progress", "5", "--from", a, "--to", dir.file("small.png"), "-o", o},
         1,
         "small.png"},
        {{"gallery"}, 2, "-o"},
        {{"nonsense"}, 2, "unknown command"},
    };
    for (const Case& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << " " << c.inErr;
        EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
    }
    // Every effect case names o.png as its output, and none may create it, not even those that
    // fail on a file after the command line was accepted.
    EXPECT_FALSE(std::filesystem::exists(o));
}

TEST(EffectCommands, GalleryWritesOneSheetPerEffect)
{
    TempDir dir;
    const CliResult r = RunCli({"gallery", "-o", dir.file("g"), "--size", "40x30"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    int sheets = 0;
    // Only .png entries are counted: one sheet per effect in the table.
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("g")))
        sheets += entry.path().extension() == ".png";
    EXPECT_EQ(sheets, effects::EffectCount);
    const FrameBitmap sheet = imaging::ReadPng(dir.file("g/001-expand-from-right.png"));
    // The sheet is 224 x 72. Across are five 40-pixel tiles with six 4-pixel gaps (5 * 40 + 6 *
    // 4). Down are two 30-pixel rows with three gaps (2 * 30 + 3 * 4).
    EXPECT_EQ(sheet.width(), 5 * 40 + 6 * 4);
    EXPECT_EQ(sheet.height(), 2 * 30 + 3 * 4);
}

TEST(ConvertCommands, PlanFrameAndConvert)
{
    TempDir dir;
    imaging::WritePng(twoColumns(100, 50), dir.file("wide.png"));
    const CliResult plan = RunCli({"plan", "--photo", dir.file("wide.png"), dir.file("wide.png"),
                                   "--format", "dvd", "--tv", "pal", "--json"});
    ASSERT_EQ(plan.exitCode, 0) << plan.err;
    // Each of the two photos gets 125 frames. The 350 frames in all, at PAL's 25 a second, make
    // the 14 seconds. 5569627 bytes divided by 1048576 give the 5.31MB. The 720 x 576 frame is
    // shown as 768 x 576.
    EXPECT_EQ(plan.out,
              "{\"profile\": \"DVD-PAL\", \"width\": 720, \"height\": 576, "
              "\"framesPerPhoto\": 125, \"totalFrames\": 350, \"totalSeconds\": 14, "
              "\"playTime\": \"00:00:14\", \"expectedSize\": \"5.31MB\", "
              "\"expectedBytes\": 5569627, \"fit\": \"display\", \"frameBox\": [720, 576], "
              "\"displayBox\": [768, 576]}\n");

    const CliResult frame = RunCli({"frame", dir.file("wide.png"), "--format", "vcd", "--tv",
                                    "ntsc", "--rotation", "90", "-o", dir.file("f.png"), "--json"});
    // The target centres the fitted width: (352 - 132) / 2 = 110 gives columns 110 to 242. In the
    // 320 columns the TV shows, (320 - 120) / 2 = 100 gives 100 to 220.
    ASSERT_EQ(frame.exitCode, 0) << frame.err;
    // Turned, the photo is 50 x 100: fitted to 120 x 240 in the 320 x 240 picture the TV
    // shows, which takes 132 of the frame's narrower columns, centred in 352 x 240.
    EXPECT_EQ(
        frame.out,
        "{\"profile\": \"VCD-NTSC\", \"width\": 352, \"height\": 240, \"fitted\": [132, 240], "
        "\"target\": [110, 0, 242, 240], \"fit\": \"display\", \"frameBox\": [352, 240], "
        "\"displayBox\": [320, 240], \"displayTarget\": [100, 0, 220, 240]}\n");

    // Default format, one second and effect 118; the size bound only asks that a real MPEG was
    // written.
    const CliResult run = RunCli({"convert", "--photo", dir.file("wide.png"), "-o",
                                  dir.file("out.mpg"), "--seconds", "1", "--effect", "118"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_GT(std::filesystem::file_size(dir.file("out.mpg")), 10000u);

    const CliResult missing
        = RunCli({"convert", "--photo", dir.file("gone.jpg"), "-o", dir.file("gone.mpg")});
    EXPECT_EQ(missing.exitCode, 1);
    // A photo that cannot be opened fails with 1, and the error is exactly its path and the
    // system's reason; no MPEG is left.
    EXPECT_EQ(missing.err,
              dir.file("gone.jpg") + ": cannot open file: No such file or directory\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("gone.mpg")));
}

TEST(ConvertCommands, FitModeChosenAndReported)
{
    TempDir dir;
    imaging::WritePng(twoColumns(100, 50), dir.file("wide.png"));
    struct Case {
        std::vector<std::string> args;
        std::string json;
    };
    // 100 x 50 into DVD-NTSC (720 x 480, shown as 640 x 480): fitted to the 640 x 320 picture
    // the TV shows, 720 x 320 in frame pixels; with the pixel fit 720 x 360 of the frame,
    // which the TV shows 640 columns wide: too flat.
    const Case cases[] = {
        {{},
         "\"fitted\": [720, 320], \"target\": [0, 80, 720, 400], \"fit\": \"display\", "
         "\"frameBox\": [720, 480], \"displayBox\": [640, 480], "
         "\"displayTarget\": [0, 80, 640, 400]}\n"},
        {{"--fit", "pixels"},
         "\"fitted\": [720, 360], \"target\": [0, 60, 720, 420], \"fit\": \"pixels\", "
         "\"frameBox\": [720, 480], \"displayBox\": [640, 480], "
         "\"displayTarget\": [0, 60, 640, 420]}\n"},
    };
    for (const Case& c : cases) {
        // Base arguments for each case: -y lets the second case write f.png over the first one's,
        // and the case's own arguments go at the end.
        std::vector<std::string> args
            = {"frame", dir.file("wide.png"), "--format", "dvd", "--tv", "ntsc",
               "-o",    dir.file("f.png"),    "--json",   "-y"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult frame = RunCli(args);
        ASSERT_EQ(frame.exitCode, 0) << frame.err;
        EXPECT_EQ(frame.out,
                  "{\"profile\": \"DVD-NTSC\", \"width\": 720, \"height\": 480, " + c.json);
        // The picture written is the frame described: the photo's two colours inside the
        // target, black bars outside it.
        const FrameBitmap png = imaging::ReadPng(dir.file("f.png"));
        // The bar above the picture is (480 - 320) / 2 = 80 rows for the display fit and (480 -
        // 360) / 2 = 60 for the pixel fit.
        const int top = c.args.empty() ? 80 : 60;
        // Column 0 turns from black to the left colour at row top. Column 719 holds the right
        // colour on the picture's last row, 479 - top, and is black on the row below.
        EXPECT_EQ(png.pixel(0, top - 1), 0u);
        EXPECT_EQ(png.pixel(0, top), 0x112233u);
        EXPECT_EQ(png.pixel(719, 479 - top), 0x445566u);
        EXPECT_EQ(png.pixel(719, 480 - top), 0u);
    }

    const CliResult plan = RunCli({"plan", "--photo", dir.file("wide.png"), "--format", "svcd",
                                   "--tv", "pal", "--fit", "pixels"});
    ASSERT_EQ(plan.exitCode, 0) << plan.err;
    // With the pixel fit, the text plan says the SVCD-PAL frame is seen as 768 x 576 square
    // pixels.
    EXPECT_NE(plan.out.find("\nphoto fit       pixels (the frame is shown as 768 x 576 square "
                            "pixels)\n"),
              std::string::npos)
        << plan.out;

    const std::string photo = dir.file("wide.png");
    // Both frame and plan refuse an unknown fit name with status 2 and the same message.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"frame", photo, "-o", dir.file("bad.png"), "--fit", "square"},
          std::vector<std::string>{"plan", "--photo", photo, "--fit", "square"}}) {
        const CliResult bad = RunCli(args);
        EXPECT_EQ(bad.exitCode, 2) << args[0];
        EXPECT_NE(bad.err.find("--fit must be display or pixels, not \"square\""),
                  std::string::npos)
            << args[0] << ": " << bad.err;
    }
}

// A seed alone repeats the choices; --bit-exact also asks the libraries for bytes that do not
// depend on the machine or the library version: an MP4 file then names no muxer version.
TEST(ConvertCommands, BitExactIsAskedForApartFromTheSeed)
{
    TempDir dir;
    imaging::WritePng(twoColumns(64, 48), dir.file("photo.png"));
    const auto convert = [&](const std::string& name, bool bitExact) {
        std::vector<std::string> args
            = {"convert", "--photo", dir.file("photo.png"), "--format", "mp4",
               "--size",  "720p",    "--seconds",           "1",        "--seed",
               "7",       "-o",      dir.file(name)};
        if (bitExact)
            args.push_back("--bit-exact");
        const CliResult run = RunCli(args);
        // EXPECT rather than ASSERT: gtest's ASSERT macros return void from the enclosing
        // function, which this lambda, returning the file's bytes, cannot do.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return testing_helpers::ReadAll(dir.file(name));
    };
    const std::string seeded = convert("seeded.mp4", false);
    const std::string exact = convert("exact.mp4", true);
    ASSERT_GT(seeded.size(), 1000u);
    ASSERT_GT(exact.size(), 1000u);
    // The tag is searched for in the whole file's bytes, wherever the container puts it.
    EXPECT_NE(seeded.find("Lavf"), std::string::npos);
    EXPECT_EQ(exact.find("Lavf"), std::string::npos);
    // A third run shows that the bit-exact output repeats byte for byte.
    EXPECT_EQ(convert("exact2.mp4", true), exact) << "two bit-exact runs differ";
}

} // namespace
