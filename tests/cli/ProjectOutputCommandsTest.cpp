// The output settings a project stores, through veltrano-cli: project create stores the
// output options, project show lists them, plan and convert take them with the options given
// on the command line winning.

#include "effects/FrameBitmap.h"
#include "imaging/PngFile.h"
#include "tests/cli/RunCli.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using testing_helpers::CliResult;
using testing_helpers::ReadAll;
using testing_helpers::RunCli;
using testing_helpers::TempDir;

// A folder with a small photo and a project made of it with the given output options.
struct Project {
    // Declared first on purpose: members are built in declaration order, and photo and path call
    // dir.file.
    TempDir dir;
    std::string photo = dir.file("p.png");
    std::string path = dir.file("show.vlt");

    // Writes an 8 x 6 gradient PNG with pixels 0x102030 * (x + y), then creates the project from
    // it. A failed create is recorded with EXPECT rather than ASSERT, so the test carries on.
    explicit Project(const std::vector<std::string>& options)
    {
        effects::FrameBitmap bitmap(8, 6);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                bitmap.row(y)[x] = 0x102030u * uint32_t(x + y);
        imaging::WritePng(bitmap, photo);
        std::vector<std::string> args = {"project", "create", path, "--photo", photo};
        args.insert(args.end(), options.begin(), options.end());
        // Runs in dir, so a relative -o is stored made full from that folder.
        const CliResult made = RunCli(args, dir.path().string());
        EXPECT_EQ(made.exitCode, 0) << made.err;
    }

    // plan --json on the project with these options.
    CliResult plan(const std::vector<std::string>& options) const
    {
        // Options given here come after the project, so the command-line values are the ones that
        // must win.
        std::vector<std::string> args = {"plan", path, "--json"};
        args.insert(args.end(), options.begin(), options.end());
        return RunCli(args);
    }
    // plan --json on the photo alone with these options (the defaults where none is given).
    CliResult planPhoto(const std::vector<std::string>& options) const
    {
        std::vector<std::string> args = {"plan", "--photo", photo, "--json"};
        args.insert(args.end(), options.begin(), options.end());
        return RunCli(args);
    }
};

TEST(ProjectOutputCommands, CreateStoresTheOptionsAndShowListsThem)
{
    // Every stored output option is changed from its default, so each one can be seen in show.
    const Project p({"--format", "dvd", "--tv", "pal", "--seconds", "7", "-o", "out/v.mpg", "--fit",
                     "pixels", "--no-fade"});
    const CliResult json = RunCli({"project", "show", p.path, "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    // Create ran in p.dir, so "out/v.mpg" must come back as a full path under it.
    const std::string output = p.dir.file("out/v.mpg"); // made full from the working folder
    EXPECT_NE(json.out.find("\"music\": [], \"output\": {\"format\": \"dvd\", \"tv\": \"pal\", "
                            "\"seconds\": 7, \"file\": \""
                            + output
                            + "\", \"fit\": \"pixels\", \"fade\": false, "
                              "\"exifRotation\": true}}\n"),
              std::string::npos)
        << json.out;

    const CliResult text = RunCli({"project", "show", p.path});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // The text listing gives one tab-separated key and value per line, with fade shown as off and
    // on.
    EXPECT_NE(text.out.find("output settings:\nformat\tdvd\ntv\tpal\nseconds\t7\nfile\t" + output
                            + "\nfit\tpixels\nfade\toff\nexif-rotation\ton\n"),
              std::string::npos)
        << text.out;

    // Without options a project stores the defaults and no output file.
    const Project plain({});
    // Project({}) passes no options at all, so this shows what create stores on its own.
    const CliResult defaults = RunCli({"project", "show", plain.path, "--json"});
    EXPECT_NE(defaults.out.find("\"output\": {\"format\": \"vcd\", \"tv\": \"ntsc\", "
                                "\"seconds\": 5, \"file\": null, \"fit\": \"display\", "
                                "\"fade\": true, \"exifRotation\": true}}\n"),
              std::string::npos)
        << defaults.out;
}

TEST(ProjectOutputCommands, PlanTakesTheProjectsSettingsAndTheOptionsGivenWin)
{
    const Project p({"--format", "dvd", "--tv", "pal", "--seconds", "7", "--fit", "pixels"});
    // The same options the project was made with, kept here so storedWith can change one of them.
    const std::vector<std::string> stored
        = {"--format", "dvd", "--tv", "pal", "--seconds", "7", "--fit", "pixels"};
    // The stored settings with one option changed.
    auto storedWith = [&](const std::string& option, const std::string& value) {
        // Replaces the value that follows the option: storedWith("--tv", "ntsc") gives --format
        // dvd --tv ntsc --seconds 7 --fit pixels. The option must be in stored, or the value
        // written is past the end.
        std::vector<std::string> options = stored;
        *(std::find(options.begin(), options.end(), option) + 1) = value;
        return options;
    };
    // Each project plan must equal the plan for the photo alone, given the stored settings with
    // the command-line ones laid over them.
    const struct {
        std::vector<std::string> options; // given with the project
        std::vector<std::string> same; // the same plan for the photo alone
    } cases[] = {
        {{}, stored},
        {{"--format", "svcd"}, storedWith("--format", "svcd")},
        {{"--tv", "ntsc"}, storedWith("--tv", "ntsc")},
        {{"--seconds", "2"}, storedWith("--seconds", "2")},
        {{"--fit", "display"}, storedWith("--fit", "display")},
        {{"--format", "vcd", "--tv", "ntsc", "--seconds", "5", "--fit", "display"}, {}},
    };
    for (const auto& c : cases) {
        // The whole JSON is compared, so any setting that is taken wrongly shows up.
        const CliResult project = p.plan(c.options), photo = p.planPhoto(c.same);
        ASSERT_EQ(project.exitCode, 0) << project.err;
        EXPECT_EQ(project.out, photo.out) << testing::PrintToString(c.options);
        // Valid stored settings must not cause any warning.
        EXPECT_EQ(project.err, "");
    }
    // The plan for the stored settings is not the defaults' plan: the cases above can fail.
    EXPECT_NE(p.plan({}).out, p.planPhoto({}).out);
}

TEST(ProjectOutputCommands, ConvertWritesTheStoredFileUnlessGivenAnother)
{
    // "stored.mpg" is relative and is stored made full from p.dir, which is why convert, run from
    // the test's folder, writes it there.
    const Project p({"--seconds", "1", "-o", "stored.mpg"});
    const CliResult stored = RunCli({"convert", p.path, "--effect", "118"});
    ASSERT_EQ(stored.exitCode, 0) << stored.err;
    // One photo for one second; the size check only asks that a real video was written.
    EXPECT_GT(std::filesystem::file_size(p.dir.file("stored.mpg")), 10000u);

    const CliResult given
        = RunCli({"convert", p.path, "--effect", "118", "-o", p.dir.file("o.mpg")});
    ASSERT_EQ(given.exitCode, 0) << given.err;
    EXPECT_TRUE(std::filesystem::exists(p.dir.file("o.mpg")));
    // Naming the output on the command line changes only where the file goes, not what is in it.
    EXPECT_EQ(ReadAll(p.dir.file("o.mpg")), ReadAll(p.dir.file("stored.mpg")));

    // A project that stores no file still needs -o.
    const Project none({"--seconds", "1"});
    // Exit 2 is a usage error, as for other missing arguments.
    const CliResult missing = RunCli({"convert", none.path});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("-o is required"), std::string::npos) << missing.err;
}

TEST(ProjectOutputCommands, OldAndDamagedProjectsStillPlan)
{
    // A folder apart from p.dir, so edited.vlt is written afresh for each case and sits beside
    // nothing else.
    TempDir dir;
    const Project p({});
    // Every case ends with this same one-photo list, after its own section.
    const std::string lists = "[ListView10]\r\nCaption=" + p.photo + "\r\n";
    const struct {
        std::string section; // before the list
        std::vector<std::string> same; // the plan of the photo alone with these options
        std::vector<std::string> warned; // keys named on the error stream
    } cases[] = {
        {"", {}, {}}, // a file of the Windows program, or from before settings were stored
        {"[VeltranoOutput]\r\nFormat=bluray\r\nTvSystem=pal\r\nSecondsPerPhoto=999\r\n",
         {"--tv", "pal", "--seconds", "60"},
         {"Format=bluray", "SecondsPerPhoto=999"}},
        {"[VeltranoOutput]\r\nSecondsPerPhoto=abc\r\nOutputFile=\r\nFadeOut=maybe\r\n",
         {},
         {"SecondsPerPhoto=abc", "OutputFile=", "FadeOut=maybe"}},
    };
    for (const auto& c : cases) {
        const std::string path = dir.write("edited.vlt", c.section + lists);
        const CliResult plan = RunCli({"plan", path, "--json"});
        ASSERT_EQ(plan.exitCode, 0) << plan.err;
        EXPECT_EQ(plan.out, p.planPhoto(c.same).out) << c.section;
        // Exactly one line on the error stream for each key that is named, and nothing else.
        EXPECT_EQ(std::count(plan.err.begin(), plan.err.end(), '\n'), long(c.warned.size()))
            << plan.err;
        for (const std::string& key : c.warned)
            EXPECT_NE(plan.err.find("warning: " + path + ": [VeltranoOutput] " + key + ": "),
                      std::string::npos)
                << plan.err;
        // project show lists settings only for a file that holds them.
        const CliResult show = RunCli({"project", "show", path, "--json"});
        ASSERT_EQ(show.exitCode, 0) << show.err;
        // The first case has no settings section, so its show must leave out "output"; the other
        // two must list it.
        EXPECT_EQ(show.out.find("\"output\"") != std::string::npos, !c.section.empty()) << show.out;
    }
}

TEST(ProjectOutputCommands, OptionsThatCannotBeStoredAreRefused)
{
    TempDir dir;
    const std::string usage = "usage: veltrano-cli project create";
    // None of these can go into a project: the standard output, a format and a fit it does not
    // know, 61 seconds (one over the 60 limit), and both forms of one switch. The newline in a
    // file name is refused with exit 1 and a message, not with the usage.
    const struct {
        std::vector<std::string> options;
        std::string said; // on the error stream
        int exitCode = 2; // 1 for a file name that cannot be stored
    } cases[] = {
        {{"-o", "-"}, usage},
        {{"--format", "bluray"}, usage},
        {{"--seconds", "61"}, usage},
        {{"--fit", "stretch"}, usage},
        {{"--fade", "--no-fade"}, usage},
        {{"--exif-rotation", "--no-exif-rotation"}, usage},
        {{"-o", "/two\nlines.mpg"}, "/two\\nlines.mpg: the output file name contains a line", 1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args
            = {"project", "create", dir.file("p.vlt"), "--photo", "/a.png"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << testing::PrintToString(c.options);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
    // Every case named the same p.vlt, and none of them may leave it behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("p.vlt")));
}

} // namespace

namespace {

// Plain substring check, used where only part of the output matters.
bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(Mp4Commands, FormatMp4TakesASizeAndShowsItsProfile)
{
    const Project p({"--format", "mp4", "--size", "720p", "--tv", "pal", "-o", "show.mpg"});
    const CliResult show = RunCli({"project", "show", p.path, "--json"});
    ASSERT_EQ(show.exitCode, 0) << show.err;
    EXPECT_TRUE(contains(show.out,
                         "\"output\": {\"format\": \"mp4\", \"size\": \"720p\", "
                         "\"tv\": \"pal\""))
        << show.out;
    EXPECT_TRUE(contains(ReadAll(p.path), "Format=mp4\r\nSize=720p\r\n"));

    struct Case {
        std::vector<std::string> options;
        const char* json;
    };
    // PAL makes 25 frames a second, so 5 s is 125 frames. Giving --format mp4 again with no --size
    // gives 1080p, and NTSC then makes 150 frames for 5 s. The format name is accepted in
    // capitals, and DVD keeps its 720-wide PAL frame.
    const Case cases[] = {
        // The project's size and TV system: 25 frames a second, 5 s a photo.
        {{},
         "{\"profile\": \"MP4-720p\", \"width\": 1280, \"height\": 720, \"framesPerPhoto\": 125"},
        {{"--size", "1080p"}, "{\"profile\": \"MP4-1080p\", \"width\": 1920, \"height\": 1080"},
        {{"--format", "mp4", "--tv", "ntsc"},
         "{\"profile\": \"MP4-1080p\", \"width\": 1920, "
         "\"height\": 1080, \"framesPerPhoto\": 150"},
        {{"--format", "DVD"}, "{\"profile\": \"DVD-PAL\", \"width\": 720"},
    };
    for (const Case& c : cases) {
        const CliResult plan = p.plan(c.options);
        ASSERT_EQ(plan.exitCode, 0) << plan.err;
        EXPECT_TRUE(contains(plan.out, c.json)) << plan.out;
    }
    // Square pixels: the picture shown is the frame itself.
    EXPECT_TRUE(contains(p.plan({}).out, "\"frameBox\": [1280, 720], \"displayBox\": [1280, 720]"));
}

TEST(Mp4Commands, SizesAndDiscImagesThatMakeNoSenseAreRefused)
{
    const Project p({});
    const std::string mp4 = p.dir.write("made.mp4",
                                        std::string("\0\0\0\x18"
                                                    "ftypisom",
                                                    12)
                                            + std::string(12, '\0'));
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
    // --size is only for MP4 and takes only 720p or 1080p. An MP4 gets no disc image, whether
    // through convert or disc-image. MP4 refuses -o - because its index is written last.
    const Case cases[] = {
        {{"plan", "--photo", p.photo, "--format", "dvd", "--size", "720p"}, 2, "--size is for"},
        {{"plan", "--photo", p.photo, "--size", "720p"}, 2, "--size is for --format mp4"},
        {{"plan", "--photo", p.photo, "--format", "mp4", "--size", "4k"}, 2, "720p or 1080p"},
        {{"convert", "--photo", p.photo, "--format", "mp4", "-o", p.dir.file("a.mp4"),
          "--disc-image", p.dir.file("a.iso")},
         2,
         "an MP4 file goes on none"},
        {{"disc-image", mp4, p.dir.file("a.iso")}, 1, "made.mp4: an MP4 file"},
        {{"disc-image", mp4, p.dir.file("a.iso"), "--format", "mp4"}, 2, "--format mp4"},
        // The index is written last and moved to the front: not into a stream.
        {{"convert", "--photo", p.photo, "--format", "mp4", "--size", "720p", "-o", "-"},
         1,
         "can only be written to a regular file"},
    };
    for (const Case& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << " " << r.err;
        EXPECT_TRUE(contains(r.err, c.message)) << r.err;
    }
    // No refused case may leave a disc image behind.
    EXPECT_FALSE(std::filesystem::exists(p.dir.file("a.iso")));
}

TEST(Mp4Commands, FrameFitsThePhotoToTheSquarePixelsOfTheFrame)
{
    // 8 x 6 in a 1280 x 720 frame: the height limits, so 720 x 8 / 6 = 960 wide, centred at (1280
    // - 960) / 2 = 160, giving [160, 0, 1120, 720].
    const Project p({}); // an 8 x 6 photo: 4:3
    const CliResult r = RunCli({"frame", p.photo, "--format", "mp4", "--size", "720p", "--tv",
                                "pal", "-o", p.dir.file("f.png"), "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(contains(r.out,
                         "{\"profile\": \"MP4-720p\", \"width\": 1280, \"height\": 720, "
                         "\"fitted\": [960, 720], \"target\": [160, 0, 1120, 720]"))
        << r.out;
    EXPECT_TRUE(contains(r.out,
                         "\"displayBox\": [1280, 720], \"displayTarget\": [160, 0, 1120, "
                         "720]"))
        << r.out;
    const effects::FrameBitmap frame = imaging::ReadPng(p.dir.file("f.png"));
    EXPECT_EQ(frame.width(), 1280);
    // Column 159 is the last one left of the fitted picture, so it is border and 0. The centre
    // lies inside the gradient.
    EXPECT_EQ(frame.pixel(159, 360), 0u);
    EXPECT_NE(frame.pixel(640, 360), 0u);
}
