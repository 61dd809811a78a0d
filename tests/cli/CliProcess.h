#pragma once

// veltrano-cli started in the background, for a test that sends it signals while it runs:
// its standard output and error go to files, and it starts with the default handling of
// the signals that end a program, whatever the test runner ignores.

#include "tests/support/TempDir.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_helpers {

class CliProcess {
public:
    explicit CliProcess(std::vector<std::string> args)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, capture_.file("out").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, capture_.file("err").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults, none;
        sigemptyset(&defaults);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
            sigaddset(&defaults, signal);
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

        args.insert(args.begin(), VELTRANO_CLI);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc
            = posix_spawn(&pid_, VELTRANO_CLI, &actions, &attributes, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        if (rc != 0)
            throw std::runtime_error("cannot start " VELTRANO_CLI);
    }
    ~CliProcess()
    {
        if (status_ < 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    void signal(int number) const { ::kill(pid_, number); }

    // Waits until one of the files the process has open in folder holds at least bytes (the
    // file it writes, whatever name it has there, if any); false when the process ends first
    // or a minute passes.
    bool waitForBytesIn(const std::string& folder, off_t bytes) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < deadline) {
            if (bytesWrittenIn(folder) >= bytes)
                return true;
            if (ended())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Stops the process (SIGSTOP) and waits until it is stopped; signals sent meanwhile wait
    // for it, and are handed over together when it goes on (SIGCONT).
    void pause() const
    {
        ::kill(pid_, SIGSTOP);
        siginfo_t info{};
        ::waitid(P_PID, id_t(pid_), &info, WSTOPPED);
    }

    // Waits until no signal waits for the process to take it: it has been handed over.
    void waitUntilDelivered(int number) const
    {
        for (int i = 0; i < 500 && pending(number); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    // The exit status, or 1000 + the signal that ended the process.
    int wait()
    {
        if (status_ < 0) {
            int raw = 0;
            ::waitpid(pid_, &raw, 0);
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 1000 + WTERMSIG(raw);
        }
        return status_;
    }

    std::string out() const { return ReadAll(capture_.file("out")); }
    std::string err() const { return ReadAll(capture_.file("err")); }

private:
    bool ended() const
    {
        siginfo_t info{};
        return ::waitid(P_PID, id_t(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0
            || info.si_pid != 0;
    }

    off_t bytesWrittenIn(const std::string& folder) const
    {
        const std::string fds = "/proc/" + std::to_string(pid_) + "/fd";
        off_t most = 0;
        DIR* listing = ::opendir(fds.c_str());
        for (dirent* entry; listing && (entry = ::readdir(listing)) != nullptr;) {
            const std::string fd = fds + "/" + entry->d_name;
            char target[4096];
            const ssize_t n = ::readlink(fd.c_str(), target, sizeof target - 1);
            struct stat info { };
            if (n > 0 && std::string(target, size_t(n)).rfind(folder + "/", 0) == 0
                && ::stat(fd.c_str(), &info) == 0 && info.st_size > most)
                most = info.st_size;
        }
        if (listing)
            ::closedir(listing);
        return most;
    }

    bool pending(int number) const
    {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        const unsigned long long bit = 1ull << (number - 1);
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("ShdPnd:", 0) == 0 || line.rfind("SigPnd:", 0) == 0) {
                if (std::stoull(line.substr(7), nullptr, 16) & bit)
                    return true;
            }
        }
        return false;
    }

    TempDir capture_;
    pid_t pid_ = -1;
    int status_ = -1;
};

} // namespace testing_helpers
