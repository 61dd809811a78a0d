/*
 * Starts the veltrano-cli binary named by VELTRANO_CLI with posix_spawn and waits for it,
 * returning its exit code and everything it wrote. Standard input comes from /dev/null, and
 * standard output and standard error each go to a file in a fresh TempDir. Both files are read
 * back into the CliResult only after the process has ended. An optional working folder lets a test
 * check how the command resolves relative paths.
 */
#pragma once

// Runs veltrano-cli with the given arguments and collects its exit code and output.

#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

namespace testing_helpers {

struct CliResult {
    int exitCode = -1;
    std::string out, err;
};

inline CliResult RunCli(const std::vector<std::string>& args, const std::string& workingFolder = {})
{
    TempDir capture;
    const std::string outPath = capture.file("out"), errPath = capture.file("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // No terminal to ask on: an existing output file is refused unless -y is given.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // An empty string keeps the test's own working folder.
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());

    std::vector<std::string> all = {VELTRANO_CLI};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    CliResult result;
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, VELTRANO_CLI, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        throw std::runtime_error("cannot start " VELTRANO_CLI);
    int status = 0;
    waitpid(pid, &status, 0);
    // A process killed by a signal gets 128 plus the signal number, as a shell reports it, so it
    // can never pass for the 0, 1 or 2 the tests expect; a crash with signal 11, for example,
    // gives 139.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadAll(outPath);
    result.err = ReadAll(errPath);
    return result;
}

} // namespace testing_helpers
