// veltrano-cli project create and show, run as a user runs them.

#include "imaging/ListText.h"
#include "tests/cli/RunCli.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToneFile.h"

#include <gtest/gtest.h>

namespace {

using testing_helpers::CliResult;
using testing_helpers::ReadAll;
using testing_helpers::RunCli;
using testing_helpers::TempDir;

// Counts '\n' characters rather than lines: a one-line message that ends in a newline gives 1,
// while a final line without a newline is not counted.
int lineCount(const std::string& text)
{
    return int(std::count(text.begin(), text.end(), '\n'));
}

TEST(ProjectCommands, CreateThenShowEveryText)
{
    TempDir dir;
    // Only the music file is really written, so its size and 2.5 s length can be read. The photos
    // are never created, and their dimensions come back empty in the JSON.
    testing_helpers::WriteTone(dir.file("歌 一.wav"), 2.5, false);
    const std::string d = dir.path().string() + "/";
    // Runs in dir, so the relative names are resolved there. Of the five photo names, the JSON
    // below keeps three: notes.txt and the repeated b.JPG are the two that are skipped. The
    // show.txt that is asked for is saved as show.vlt.
    const CliResult made
        = RunCli({"project", "create", "show.txt", "--photo", "b.JPG", "海边.png", "notes.txt",
                  "b.JPG", "c.tiff", "--music", "歌 一.wav", "--rotate", "1=90", "1=90", "1=90",
                  "3=-90", "--rotate", "2=180"},
                 dir.path().string());
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(made.out, "show.vlt: 3 photos (2 skipped), 1 music files (0 skipped)\n");

    // The size text comes from the file on disk through imaging::ByteSizeText, so the expectation
    // follows that formatter instead of a written-out number.
    const std::string wavSize
        = imaging::ByteSizeText(int64_t(std::filesystem::file_size(d + "歌 一.wav")));
    const CliResult json = RunCli({"project", "show", d + "show.vlt", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    // Builds the JSON object for one photo, with the path made full from d and empty dimensions.
    auto photo = [&](const std::string& name, const char* type, const char* rotation) {
        return "{\"path\": \"" + d + name + "\", \"dimensions\": \"\", \"type\": \"" + type
            + "\", \"rotation\": \"" + rotation + "\"}";
    };
    const std::string song = "{\"path\": \"" + d + "歌 一.wav\", \"type\": \"WAV\", \"size\": \""
        + wavSize + "\", \"duration\": \"00:00:02\"}";
    // Photos come in the order they were kept, then the music, then the output settings: the
    // defaults, with no file, because create was given no output options.
    EXPECT_EQ(json.out,
              "{\"photos\": [" + photo("b.JPG", "JPG", "180") + ", "
                  + photo("海边.png", "PNG", "180") + ", " + photo("c.tiff", "TIFF", "-90")
                  + "], \"music\": [" + song
                  + "], \"output\": {\"format\": \"vcd\", \"tv\": \"ntsc\", \"seconds\": 5, "
                    "\"file\": null, \"fit\": \"display\", \"fade\": true, "
                    "\"exifRotation\": true}}\n");

    const CliResult text = RunCli({"project", "show", d + "show.vlt"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("photos: 3\n"), std::string::npos) << text.out;
    // Text form: index, full path, empty dimensions, type and rotation, separated by tabs.
    EXPECT_NE(text.out.find("\n3\t" + d + "c.tiff\t\tTIFF\t-90\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\n1\t" + d + "歌 一.wav\tWAV\t" + wavSize + "\t00:00:02\n"),
              std::string::npos)
        << text.out;
}

TEST(ProjectCommands, CreateKeepsTheOtherSectionsOfAnExistingFile)
{
    TempDir dir;
    // An existing CRLF file with a section that is not a list. The expectation shows [Other] kept
    // first and the old list replaced rather than added to.
    const std::string path
        = dir.write("p.vlt", "[Other]\r\nk=v\r\n[ListView10]\r\nCaption=/old.jpg\r\n");
    const CliResult made = RunCli({"project", "create", path, "--photo", "/new.gif"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(ReadAll(path),
              "[Other]\r\nk=v\r\n[Veltrano]\r\nEncoding=UTF-8\r\n"
              "[VeltranoOutput]\r\nFormat=vcd\r\nTvSystem=ntsc\r\nSecondsPerPhoto=5\r\n"
              "Fit=display\r\nFadeOut=1\r\nExifRotation=1\r\n"
              "[ListView10]\r\nCaption=/new.gif\r\nSubItem0=\r\n"
              "SubItem1=GIF\r\nSubItem2=\r\n");
}

TEST(ProjectCommands, ShowsAGbkProjectAsUtf8)
{
    // A GBK-encoded project; each backslash is doubled by the JSON escaping and doubled again in
    // the C++ literal.
    const CliResult json
        = RunCli({"project", "show", VELTRANO_TEST_DATA "/windows-project.vlt", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(
        json.out,
        "{\"photos\": [{\"path\": \"C:\\\\我的照片\\\\乗车\\\\海边 日落.jpg\", \"dimensions\": "
        "\"1024 x 768 像素\", \"type\": \"JPG\", \"rotation\": \"90\"}, {\"path\": "
        "\"C:\\\\我的照片\\\\[聚会]\\\\全家福.PNG\", \"dimensions\": \"\", \"type\": \"PNG\", "
        "\"rotation\": \"\"}], \"music\": [{\"path\": \"D:\\\\音乐\\\\春天.mp3\", \"type\": "
        "\"MP3\", "
        "\"size\": \"3.52MB\", \"duration\": \"00:03:41\"}]}\n");
}

TEST(ProjectCommands, BadArgumentsExitWithUsage)
{
    // Missing or unknown subcommands, a wrong count of project files, a rotation that is not a
    // right angle or has a non-numeric index or names a photo that does not exist, an option with
    // no value, and an unknown flag. Each must give exit 2, the create usage line and no standard
    // output.
    const std::vector<std::vector<std::string>> cases = {
        {"project"},
        {"project", "rename"},
        {"project", "create"},
        {"project", "create", "a.vlt", "b.vlt"},
        {"project", "create", "/tmp/x.vlt", "--rotate", "1=45"},
        {"project", "create", "/tmp/x.vlt", "--rotate", "one=90"},
        {"project", "create", "/tmp/x.vlt", "--photo", "/a.jpg", "--rotate", "2=90"},
        {"project", "create", "/tmp/x.vlt", "--photo"},
        {"project", "show"},
        {"project", "show", "a.vlt", "--xml"},
    };
    for (const auto& args : cases) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << testing::PrintToString(args);
        EXPECT_NE(r.err.find("usage: veltrano-cli project create OUT.vlt"), std::string::npos)
            << testing::PrintToString(args) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST(ProjectCommands, FilesThatCannotBeReadOrWrittenAreNamedOnOneLine)
{
    TempDir dir;
    const struct {
        std::vector<std::string> args;
        std::string named;
    } cases[] = {
        {{"project", "show", dir.file("missing.vlt")}, dir.file("missing.vlt")},
        {{"project", "show", dir.path().string()}, dir.path().string()},
        {{"project", "create", dir.file("no/folder/p.vlt")}, dir.file("no/folder/p.vlt")},
        {{"project", "create", dir.file("p.vlt"), "--music", dir.file("gone.mp3")},
         dir.file("gone.mp3")},
        {{"project", "create", dir.file("p.vlt"), "--photo", "/two\nlines.jpg"},
         "/two\\nlines.jpg"},
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.named;
        // A path with a newline in it must be shown escaped as \n, so that even that error stays
        // on one line.
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(c.named + ": "), std::string::npos) << r.err;
    }
    // Checked after every case, including both create runs that named p.vlt.
    EXPECT_FALSE(std::filesystem::exists(dir.file("p.vlt"))); // nothing saved after an error
}

} // namespace
