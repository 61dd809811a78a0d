// The commands that take photos turn them by their EXIF orientation unless told not to.

#include "effects/FrameBitmap.h"
#include "imaging/PngFile.h"
#include "tests/cli/RunCli.h"
#include "tests/imaging/ExifFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using effects::FrameBitmap;
using testing_helpers::CliResult;
using testing_helpers::RunCli;
using testing_helpers::TempDir;

constexpr uint32_t kRed = 0xFF0000, kGrey = 0x808080;

// A 64 x 48 scene with a red band along its top, stored for the EXIF orientation as a PNG
// with an eXIf chunk (none for 0).
std::string photo(const TempDir& dir, const std::string& name, int orientation)
{
    FrameBitmap scene(64, 48, kGrey);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 64; ++x)
            scene.setPixel(x, y, kRed);
    const std::string path = dir.file(name);
    imaging::WritePng(exif_fixtures::StoredForOrientation(scene, orientation ? orientation : 1),
                      path);
    if (orientation)
        exif_fixtures::WriteFileBytes(
            path,
            exif_fixtures::WithExifChunk(exif_fixtures::ReadFileBytes(path),
                                         exif_fixtures::ExifBlock(false, orientation)));
    return path;
}

// The rotation column of "project show".
std::vector<std::string> rotations(const std::string& project)
{
    const CliResult shown = RunCli({"project", "show", project});
    std::vector<std::string> texts;
    std::istringstream lines(shown.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("music:", 0) == 0)
            break;
        const size_t tab = line.rfind('\t');
        if (tab != std::string::npos && line.find(".png\t") != std::string::npos)
            texts.push_back(line.substr(tab + 1));
    }
    return texts;
}

} // namespace

TEST(ExifRotationCommands, ProjectCreateFillsTheRotationColumn)
{
    TempDir dir;
    const std::vector<std::string> photos
        = {photo(dir, "side.png", 6), photo(dir, "down.png", 3), photo(dir, "plain.png", 0),
           photo(dir, "other side.png", 8)};
    std::vector<std::string> args = {"project", "create", dir.file("a.vlt"), "--photo"};
    args.insert(args.end(), photos.begin(), photos.end());

    CliResult made = RunCli(args);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(rotations(dir.file("a.vlt")), (std::vector<std::string>{"90", "180", "", "-90"}));

    // --rotate turns from there, as the turn buttons do.
    args.insert(args.end(), {"--rotate", "1=90", "3=-90"});
    made = RunCli(args);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(rotations(dir.file("a.vlt")), (std::vector<std::string>{"180", "180", "-90", "-90"}));

    args.push_back("--no-exif-rotation");
    made = RunCli(args);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(rotations(dir.file("a.vlt")), (std::vector<std::string>{"90", "", "-90", ""}));
}

TEST(ExifRotationCommands, FrameTurnsASidewaysPhotoUnlessToldNot)
{
    TempDir dir;
    const std::string side = photo(dir, "side.png", 6);
    struct Case {
        std::vector<std::string> extra;
        uint32_t topMiddle; // the frame's pixel near the middle of its top
    };
    const Case cases[] = {
        {{}, kRed},
        {{"--no-exif-rotation"}, kGrey},
        {{"--rotation", ""}, kGrey}, // a rotation given wins
        {{"--rotation", "-90"}, kGrey}, // the top turned down
    };
    for (const Case& c : cases) {
        std::vector<std::string> args
            = {"frame", side, "--format", "vcd", "--tv", "ntsc", "-o", dir.file("f.png")};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const CliResult r = RunCli(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const FrameBitmap frame = imaging::ReadPng(dir.file("f.png"));
        EXPECT_EQ(frame.pixel(176, 4) & 0xFFFFFF, c.topMiddle)
            << (c.extra.empty() ? "" : c.extra[0]);
    }
}

TEST(ExifRotationCommands, ConvertTurnsTheSidewaysPhotoUnlessToldNot)
{
    TempDir dir;
    const std::string side = photo(dir, "side.png", 6);
    const auto convert = [&](const std::string& out, const std::vector<std::string>& extra) {
        std::vector<std::string> args
            = {"convert", "--photo",  side, "--seconds", "1",          "--seed",
               "7",       "--effect", "1",  "-o",        dir.file(out)};
        args.insert(args.end(), extra.begin(), extra.end());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return testing_helpers::ReadAll(dir.file(out));
    };
    // Reproducible runs: the same switch gives the same bytes, the other switch other ones.
    const std::string turned = convert("a.mpg", {});
    EXPECT_EQ(convert("b.mpg", {}), turned);
    EXPECT_NE(convert("c.mpg", {"--no-exif-rotation"}), turned);
}
