// The command line conventions every command shares: help and version, the ways to give an
// option and its value, the exit status of each way a run ends, the overwrite rules, -q and
// the progress lines for wrapping programs.

#include "effects/FrameBitmap.h"
#include "imaging/PngFile.h"
#include "tests/cli/RunCli.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing_helpers::CliResult;
using testing_helpers::ReadAll;
using testing_helpers::RunCli;
using testing_helpers::TempDir;

// A folder with a 32 x 24 photo p.png, the same photo as -x.png, and files old.png,
// old.mpg and old.bin from an earlier run.
struct Folder {
    TempDir dir;
    Folder()
    {
        // Each pixel depends on both x and y, so rows and columns differ; at x = 1, y = 1 the
        // value is 0x070503 + 0x030507 = 0x0A0A0A.
        effects::FrameBitmap photo(32, 24);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x)
                photo.row(y)[x] = uint32_t(x * 0x070503 + y * 0x030507);
        imaging::WritePng(photo, dir.file("p.png"));
        // A name that begins with "-", used by the cases about arguments that look like options.
        imaging::WritePng(photo, dir.file("-x.png"));
        // These earlier files hold plain text, not images, so reading old.png as a picture fails
        // and overwrite checks can compare their text.
        dir.write("old.png", "earlier picture");
        dir.write("old.mpg", "earlier video");
        dir.write("old.bin", "earlier disc");
    }
    CliResult run(const std::vector<std::string>& args) const
    {
        return RunCli(args, dir.path().string());
    }
};

struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* out; // a fragment of the standard output, or "" for an empty one
    const char* err; // a fragment of the standard error, or "" for an empty one
};

// The arguments joined by spaces, used to say which case failed.
std::string describe(const Case& c)
{
    std::string text;
    for (const std::string& a : c.args)
        text += a + " ";
    return text;
}

void check(const Folder& folder, const Case& c)
{
    const CliResult r = folder.run(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << describe(c) << "\n" << r.err;
    // Both streams are checked the same way: an empty expectation requires an empty stream,
    // anything else must appear somewhere in it.
    for (const auto& [got, want, name] : {std::tuple{r.out, std::string(c.out), "out"},
                                          std::tuple{r.err, std::string(c.err), "err"}}) {
        if (want.empty())
            EXPECT_EQ(got, "") << describe(c) << " std" << name;
        else
            EXPECT_NE(got.find(want), std::string::npos)
                << describe(c) << " std" << name << ": " << got;
    }
}

TEST(CliConventions, EveryCommandAndTheProgramAnswerHelpAndVersion)
{
    const Folder folder;
    const Case cases[] = {
        {{"--help"}, 0, "Subcommands:", ""},
        {{"-h"}, 0, "convert", ""},
        {{"--version"}, 0, "veltrano-cli " VELTRANO_VERSION "\n", ""},
        {{"effects", "--help"}, 0, "usage: veltrano-cli effects", ""},
        {{"effect", "--help"}, 0, "usage: veltrano-cli effect N", ""},
        {{"gallery", "--help"}, 0, "usage: veltrano-cli gallery", ""},
        {{"project", "--help"}, 0, "create", ""},
        {{"project", "create", "--help"}, 0, "usage: veltrano-cli project create", ""},
        {{"project", "show", "--help"}, 0, "usage: veltrano-cli project show", ""},
        {{"convert", "--help"}, 0, "--progress", ""},
        {{"convert", "-h"}, 0, "usage: veltrano-cli convert", ""},
        {{"plan", "--help"}, 0, "usage: veltrano-cli plan", ""},
        {{"frame", "--help"}, 0, "usage: veltrano-cli frame", ""},
        {{"disc-image", "--help"}, 0, "usage: veltrano-cli disc-image", ""},
        {{"info", "--help"}, 0, "usage: veltrano-cli info", ""},
    };
    for (const Case& c : cases)
        check(folder, c);
    // Here the whole standard output must match, not just a fragment.
    EXPECT_EQ(folder.run({"--version"}).out, "veltrano-cli " VELTRANO_VERSION "\n");
}

TEST(CliConventions, OptionsValuesAndPlainArguments)
{
    const Folder folder;
    // Values are taken in any letter case; --photo keeps taking files up to the next option, so
    // "--music" with no value is a usage error. After "--", even "--help" is a file name, so info
    // reports -x.png and then fails with exit 1. Without "--", a name starting with "-" is refused
    // with exit 2 and a hint to write ./-x.png.
    const Case cases[] = {
        // --opt=value and --opt value; values in any letter case.
        {{"plan", "--photo=p.png", "--format=DVD", "--tv=PAL", "--json"}, 0, "\"DVD-PAL\"", ""},
        {{"plan", "--photo", "p.png", "--format", "Svcd", "--tv", "Ntsc"}, 0, "SVCD-NTSC", ""},
        {{"plan", "--photo", "p.png", "--fit", "Pixels"}, 0, "photo fit       pixels", ""},
        {{"frame", "p.png", "--format=dvd", "--tv", "PAL", "--fit=DISPLAY", "-o", "f.png",
          "--json"},
         0,
         "\"fit\": \"display\"",
         ""},
        // A list takes every value up to the next option, in each command alike.
        {{"project", "create", "two.vlt", "--photo", "p.png", "./-x.png", "--seconds", "2"},
         0,
         "two.vlt: 2 photos (0 skipped)",
         ""},
        {{"project", "create", "l.vlt", "--photo", "p.png", "p.png", "--music"}, 2, "", "--music"},
        // A name that starts with "-" is given after -- or as ./NAME.
        {{"info", "--", "-x.png"}, 0, "-x.png\t32 x 24", ""},
        {{"plan", "--photo", "./-x.png", "--json"}, 0, "\"totalFrames\"", ""},
        {{"info", "p.png", "--", "-x.png", "--help"}, 1, "-x.png\t32 x 24", "--help: "},
        {{"info", "-x.png"}, 2, "", "given as ./-x.png"},
        {{"plan", "--photo", "p.png", "-x.png"}, 2, "", "given as ./-x.png"},
    };
    for (const Case& c : cases)
        check(folder, c);
}

TEST(CliConventions, UsageErrorsExitTwoAndFailuresOne)
{
    const Folder folder;
    // Empty arguments print the list of subcommands to standard error. A repeated --format and a
    // bare --photo are usage errors. old.png is text, so frame fails with exit 1, and info still
    // reports p.png before failing on the missing file.
    const Case cases[] = {
        {{}, 2, "", "Subcommands:"},
        {{"nonsense"}, 2, "", "unknown command \"nonsense\""},
        {{"convert", "--photo", "p.png"}, 2, "", "-o is required"},
        {{"convert", "--photo", "p.png", "-o", "a.mpg", "--bogus"}, 2, "", "--bogus"},
        {{"convert", "--photo", "p.png", "-o", "a.mpg", "--progress", "dots"},
         2,
         "",
         "--progress must be bar or json"},
        {{"plan", "--photo", "p.png", "--format", "bluray"}, 2, "", "--format must be vcd"},
        {{"plan", "--photo", "p.png", "--tv", "secam"}, 2, "", "--tv must be ntsc or pal"},
        {{"plan", "--photo", "p.png", "--format", "dvd", "--format", "vcd"}, 2, "", "--format"},
        {{"plan", "--photo"}, 2, "", "usage: veltrano-cli plan"},
        {{"effects", "extra"}, 2, "", "extra"},
        {{"frame", "p.png", "-o", "f2.png", "-y", "-n"}, 2, "", "-y or -n, not both"},
        {{"plan", "--photo", "missing.jpg"}, 1, "", "missing.jpg: "},
        {{"info", "p.png", "missing.png"}, 1, "p.png\t32 x 24", "missing.png"},
        {{"project", "show", "missing.vlt"}, 1, "", "missing.vlt: "},
        {{"frame", "old.png", "-o", "f3.png"}, 1, "", "old.png"},
    };
    for (const Case& c : cases)
        check(folder, c);
}

TEST(CliConventions, AnExistingOutputIsOverwrittenOnlyWhenAllowed)
{
    const Folder folder;
    const std::string gif = "GIF89a"; // any bytes that are not the earlier file's
    // The cases run in order: the fifth creates new.mpg and old.mpg.iso, which did not exist
    // before, so the sixth finds the image already there. The CUE case is refused because old.bin
    // beside old.cue exists.
    const Case cases[] = {
        {{"frame", "p.png", "-o", "old.png"}, 1, "", "old.png: the file exists; give -y"},
        {{"frame", "p.png", "-o", "old.png", "-n"}, 1, "", "-n says not to overwrite"},
        {{"effect", "5", "--progress", "50", "--from", "p.png", "--to", "p.png", "-o", "old.png"},
         1,
         "",
         "give -y"},
        {{"convert", "--photo", "p.png", "-o", "old.mpg", "--seconds", "1"},
         1,
         "",
         "old.mpg: the file exists; give -y"},
        {{"convert", "--photo", "p.png", "-o", "new.mpg", "--seconds", "1", "--format", "dvd",
          "--disc-image", "old.mpg.iso", "-n"},
         0,
         "",
         "written: new.mpg"},
        {{"disc-image", "new.mpg", "old.mpg.iso"}, 1, "", "old.mpg.iso: the file exists"},
        // The BIN file beside a CUE sheet counts as the image's.
        {{"convert", "--photo", "p.png", "-o", "v.mpg", "--seconds", "1", "--disc-image",
          "old.cue"},
         1,
         "",
         "old.bin: the file exists"},
        // Devices are written without asking.
        {{"frame", "p.png", "-o", "/dev/null"}, 0, "photo fitted to", ""},
    };
    for (const Case& c : cases)
        check(folder, c);
    EXPECT_EQ(ReadAll(folder.dir.file("old.png")), "earlier picture");
    EXPECT_EQ(ReadAll(folder.dir.file("old.mpg")), "earlier video");
    EXPECT_EQ(ReadAll(folder.dir.file("old.bin")), "earlier disc");
    // v.mpg is absent, so the refusal over old.bin comes before any video is written.
    EXPECT_FALSE(std::filesystem::exists(folder.dir.file("v.mpg")));

    const CliResult yes = folder.run({"frame", "p.png", "-o", "old.png", "-y"});
    ASSERT_EQ(yes.exitCode, 0) << yes.err;
    // Read back as a PNG, which the earlier text was not, so -y did replace it.
    EXPECT_EQ(imaging::ReadPng(folder.dir.file("old.png")).width(), 352);
    // -y is also taken before the plain arguments, and it overwrites the image the refused case
    // left in place.
    const CliResult again = folder.run({"disc-image", "-y", "new.mpg", "old.mpg.iso"});
    EXPECT_EQ(again.exitCode, 0) << again.err;
}

// Runs veltrano-cli in folder with a terminal as its standard input, on which answer is
// already typed; the exit status and the standard error.
std::pair<int, std::string> runAnswering(const std::vector<std::string>& args,
                                         const std::string& answer, const TempDir& folder)
{
    // The program's standard input is opened on the other side of this pseudo-terminal, so it sees
    // a terminal; O_NOCTTY keeps either side from becoming a controlling terminal.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        return {-1, "no pseudo-terminal"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, ::ptsname(master), O_RDONLY | O_NOCTTY, 0);
    // Standard output is thrown away; standard error goes to a file in the folder, which is read
    // back and removed so later checks of the folder do not see it.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const std::string errPath = folder.file("answer-err");
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
    std::vector<std::string> all = {VELTRANO_CLI};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The answer is typed before the program starts; the terminal holds it until the program reads
    // its input.
    if (::write(master, answer.data(), answer.size()) != ssize_t(answer.size()))
        return {-1, "cannot type the answer"};
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, VELTRANO_CLI, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // Waits only when the spawn succeeded, since otherwise there is no process to reap.
    if (rc == 0)
        ::waitpid(pid, &status, 0);
    ::close(master);
    const std::string err = ReadAll(errPath);
    std::filesystem::remove(errPath);
    // -1 means the spawn failed or the program did not exit normally.
    return {rc == 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

TEST(CliConventions, OnATerminalTheUserIsAskedBeforeAFileIsOverwritten)
{
    const Folder folder;
    const struct {
        std::string answer;
        int exitCode;
        bool overwritten;
    } cases[] = {
        {"n\n", 1, false},
        {"\n", 1, false},
        {"yes please\n", 1, false},
        {"y\n", 0, true},
    };
    // Only "y" allows the overwrite; an empty line, "n" and "yes please" all refuse with exit 1.
    for (const auto& c : cases) {
        // Rewritten on each pass, because the "y" case replaces the file.
        folder.dir.write("old.png", "earlier picture");
        const auto [exitCode, err]
            = runAnswering({"frame", "p.png", "-o", "old.png"}, c.answer, folder.dir);
        EXPECT_EQ(exitCode, c.exitCode) << c.answer << err;
        // The question is expected on standard error in every case, whatever the answer.
        EXPECT_NE(err.find("overwrite old.png? [y/N]"), std::string::npos) << err;
        EXPECT_EQ(ReadAll(folder.dir.file("old.png")) != "earlier picture", c.overwritten)
            << c.answer;
    }
    // -n and -y are not asked about.
    folder.dir.write("old.png", "earlier picture");
    // With -n, the typed "y" is never read as an answer: nothing is asked, the exit status is 1
    // and the file stays as it was.
    const auto never = runAnswering({"frame", "p.png", "-o", "old.png", "-n"}, "y\n", folder.dir);
    EXPECT_EQ(never.first, 1);
    EXPECT_EQ(never.second.find("[y/N]"), std::string::npos) << never.second;
    EXPECT_EQ(ReadAll(folder.dir.file("old.png")), "earlier picture");
}

TEST(CliConventions, QuietLeavesOnlyResultsAndErrors)
{
    const Folder folder;
    // frame still prints its result with -q, while convert prints nothing. The last case fails
    // because the first case already wrote q.png, so the order of the cases matters.
    const Case cases[] = {
        {{"frame", "p.png", "-o", "q.png", "-q"}, 0, "photo fitted to", ""},
        {{"convert", "--photo", "p.png", "-o", "q.mpg", "--seconds", "1", "-q"}, 0, "", ""},
        {{"project", "create", "q.vlt", "--photo", "p.png", "p.png", "-q"}, 0, "1 photos", ""},
        {{"plan", "--photo", "p.png", "--json", "-q"}, 0, "\"totalFrames\"", ""},
        {{"convert", "--photo", "gone.png", "-o", "g.mpg", "-q"}, 1, "", "gone.png: "},
        {{"frame", "p.png", "-o", "q.png", "-q"}, 1, "", "q.png: the file exists"},
    };
    for (const Case& c : cases)
        check(folder, c);
}

TEST(CliConventions, ProgressAsJsonLinesCountsEveryFrame)
{
    const Folder folder;
    // Two photos and a one-second video; "JSON" also checks that the value is taken in any letter
    // case.
    const CliResult r = folder.run({"convert", "--photo", "p.png", "p.png", "--seconds", "1",
                                    "--progress", "JSON", "-o", "j.mpg"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::regex line(
        R"(\{"frame":(\d+),"total":(\d+),"fps":(\d+(\.\d+)?),"eta":(\d+(\.\d+)?)\})");
    std::istringstream lines(r.err);
    int last = 0, total = -1, count = 0;
    for (std::string text; std::getline(lines, text);) {
        // Lines that are not JSON are skipped.
        if (text.empty() || text[0] != '{')
            continue; // "written: j.mpg"
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, line)) << text;
        // Frames must be numbered one after another from 1.
        EXPECT_EQ(std::stoi(m[1]), last + 1) << text;
        last = std::stoi(m[1]);
        // The total comes from the first line, and every later line must repeat it.
        if (total < 0)
            total = std::stoi(m[2]);
        EXPECT_EQ(std::stoi(m[2]), total) << text;
        ++count;
    }
    EXPECT_GT(total, 0);
    // The last frame equals the total and the line count equals the total, so no frame is skipped
    // or repeated.
    EXPECT_EQ(last, total);
    EXPECT_EQ(count, total);
    // The expected JSON lines contain no "[", so any "[" in standard error comes from something
    // other than these lines.
    EXPECT_EQ(r.err.find("["), std::string::npos) << "no terminal bar beside the JSON lines";
}

} // namespace
