/*
 * Starts a program, waits for it and returns its exit status with the output it wrote. Standard
 * input is closed off with /dev/null and both output streams go to one file in a temporary folder,
 * which is read back after the program ends.
 */
#pragma once

// Runs a program (looked up on PATH) with an argument vector and collects its exit status and
// everything it wrote, both streams together.

#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

namespace testing_helpers {

struct ProgramResult {
    // Stays -1 when the program could not be started.
    int exitCode = -1;
    std::string output;
};

inline ProgramResult RunProgram(std::vector<std::string> argv)
{
    TempDir capture;
    const std::string outPath = capture.file("out");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Empty input, so a program that reads standard input ends instead of waiting.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Error output shares the output file, keeping the two streams in the order they were written.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> pointers;
    // argv is taken by value so its strings can be passed as the non-const, null-ended array that
    // posix_spawnp needs.
    for (std::string& a : argv)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ProgramResult result;
    if (rc != 0) {
        result.output = "cannot start " + argv[0];
        return result;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by a signal is reported as 128 plus the signal number, as shells do.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.output = ReadAll(outPath);
    return result;
}

} // namespace testing_helpers
