// Where the commands write their file: "-o -" sends it to the standard output (and the
// messages to the standard error) byte for byte as a file gets it; an output that is one of
// the run's own files, a read-only file or a folder is refused and left as it was.

#include "effects/FrameBitmap.h"
#include "imaging/PngFile.h"
#include "tests/cli/RunCli.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using testing_helpers::CliResult;
using testing_helpers::ReadAll;
using testing_helpers::RunCli;
using testing_helpers::TempDir;

std::string patternPhoto(const TempDir& dir, const std::string& name)
{
    effects::FrameBitmap photo(64, 48);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.row(y)[x] = uint32_t(x * 0x030405 + y * 0x050403);
    imaging::WritePng(photo, dir.file(name));
    return dir.file(name);
}

// Each command with "-o -" writes to the standard output what it writes into a file.
TEST(StandardOutput, GetsTheBytesAFileGets)
{
    TempDir dir;
    const std::string photo = patternPhoto(dir, "photo.png");
    const std::vector<std::vector<std::string>> commands = {
        {"convert", "--photo", photo, photo, "--seconds", "1", "--seed", "5"},
        {"frame", photo, "--format", "svcd", "--tv", "pal"},
        {"effect", "65", "--progress", "40", "--from", photo, "--to", photo, "--seed", "3"},
    };
    for (std::vector<std::string> args : commands) {
        args.insert(args.end(), {"-o", dir.file("file")});
        const CliResult toFile = RunCli(args);
        ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
        args.back() = "-";
        const CliResult toStdout = RunCli(args);
        ASSERT_EQ(toStdout.exitCode, 0) << toStdout.err;
        EXPECT_TRUE(toStdout.out == ReadAll(dir.file("file")))
            << args[0] << ": " << toStdout.out.size() << " bytes on the standard output";
        // What a command says goes to the standard error when the standard output carries the
        // file: the same first line, and the last one of a conversion names the standard
        // output.
        const auto firstLine
            = [](const std::string& text) { return text.substr(0, text.find('\n')); };
        EXPECT_EQ(firstLine(toStdout.err), firstLine(toFile.out + toFile.err)) << args[0];
        if (args[0] == "convert") {
            EXPECT_TRUE(toStdout.err.ends_with("\nwritten: the standard output\n")) << toStdout.err;
        }
        fs::remove(dir.file("file"));
    }
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"photo.png"});
}

TEST(StandardOutput, IsRefusedWhereItIsATerminalOrTakenByJson)
{
    TempDir dir;
    const std::string photo = patternPhoto(dir, "photo.png");
    const CliResult json = RunCli({"frame", photo, "-o", "-", "--json"});
    EXPECT_EQ(json.exitCode, 2);
    EXPECT_NE(json.err.find("--json and -o -"), std::string::npos) << json.err;
    EXPECT_EQ(json.out, "");

    // A terminal: the command runs with its standard output on a pseudo-terminal.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    for (std::vector<std::string> args :
         {std::vector<std::string>{"convert", "--photo", photo, "-o", "-"},
          std::vector<std::string>{"frame", photo, "-o", "-"}}) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, ::ptsname(master), O_WRONLY | O_NOCTTY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, dir.file("err").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        args.insert(args.begin(), VELTRANO_CLI);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(::posix_spawn(&pid, VELTRANO_CLI, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args[1];
        EXPECT_NE(ReadAll(dir.file("err")).find("which is a terminal"), std::string::npos)
            << ReadAll(dir.file("err"));
    }
    ::close(master);
}

// "" when the command fails with exit status 1 and an error that contains each of texts,
// and leaves the files as they were; else what went wrong.
std::string refused(const std::vector<std::string>& args, const std::vector<std::string>& texts,
                    const TempDir& dir)
{
    const auto contents = [&dir] {
        std::vector<std::pair<std::string, std::string>> files;
        for (const std::string& name : dir.entries())
            files.emplace_back(name,
                               fs::is_directory(dir.file(name)) ? "/" : ReadAll(dir.file(name)));
        return files;
    };
    const auto before = contents();
    const CliResult r = RunCli(args);
    if (r.exitCode != 1)
        return "exit status " + std::to_string(r.exitCode) + ": " + r.err;
    for (const std::string& text : texts)
        if (r.err.find(text) == std::string::npos)
            return "no \"" + text + "\" in " + r.err;
    return contents() == before ? "" : "the folder changed";
}

TEST(ConvertOutput, ThatIsAnInputOrCannotBeAFileIsRefused)
{
    TempDir dir;
    const std::string photo = patternPhoto(dir, "photo.png");
    const std::string project = dir.file("show.vlt");
    ASSERT_EQ(RunCli({"project", "create", project, "--photo", photo}).exitCode, 0);
    const std::string music = dir.write("tune.wav", "not really music");
    fs::create_symlink("photo.png", dir.file("link.png"));
    const std::string locked = dir.write("locked.mpg", "earlier video");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read);
    fs::create_directory(dir.file("folder"));

    const std::string sameAs = ": the output is the same file as the ";
    // -y allows an existing file to be replaced, never an input or a file that cannot be one.
    EXPECT_EQ(refused({"convert", "-y", "--photo", photo, "-o", photo},
                      {photo + sameAs + "photo " + photo}, dir),
              "");
    EXPECT_EQ(refused({"convert", "-y", "--photo", photo, "-o", dir.file("link.png")},
                      {dir.file("link.png") + sameAs + "photo " + photo}, dir),
              "");
    EXPECT_EQ(refused({"convert", "-y", "--photo", photo, "--music", music, "-o", music},
                      {music + sameAs + "music file " + music}, dir),
              "");
    EXPECT_EQ(refused({"convert", "-y", project, "-o", project},
                      {project + sameAs + "project file " + project}, dir),
              "");
    EXPECT_EQ(refused({"convert", "-y", "--photo", photo, "-o", locked},
                      {locked + ": is read-only: Permission denied"}, dir),
              "");
    EXPECT_EQ(refused({"convert", "--photo", photo, "-o", dir.file("folder")},
                      {dir.file("folder") + ": is a folder, not a file"}, dir),
              "");
}

} // namespace
