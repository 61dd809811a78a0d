/*
 * Runs an external tool through posix_spawnp with an argument vector and no shell. Its input is
 * /dev/null, and its error stream goes into a pipe. Its standard output goes to that pipe too, or
 * to a descriptor the caller gives. The parent reads the pipe to its end, keeping only the tail,
 * and then reaps the child. A failed start or an unsuccessful exit becomes a std::runtime_error.
 * That message names the caller's path and holds the last few output lines.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// The process's own environment, which childEnvironment copies.
extern char** environ;

namespace disc {
namespace {

// The most of a tool's chatter kept for the message: its end, where the error is.
constexpr size_t kKeptOutput = 64 * 1024;

// The pointers point into texts, so texts must stay alive and unchanged while they are used. A
// null pointer ends the list, as posix_spawnp expects for argv and envp.
std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& t : texts)
        pointers.push_back(t.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Our environment with the call's variables put over it.
std::vector<std::string> childEnvironment(const std::vector<std::string>& extra)
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // An entry without '=' is compared by its whole text. Any inherited entry whose name an
        // extra variable sets is dropped, and the extras are appended, so each extra wins.
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& x : extra)
            replaced = replaced || x.compare(0, name.size() + 1, name + "=") == 0;
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// Both ends are made close-on-exec, so the child gets the pipe only through the dup2 file actions.
// A duplicate made by dup2 does not carry that flag. The destructor closes whichever ends are
// still open.
class Pipe {
public:
    Pipe()
    {
        if (::pipe2(fds_, O_CLOEXEC) != 0)
            throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
    }
    ~Pipe()
    {
        closeEnd(0);
        closeEnd(1);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    int readEnd() const { return fds_[0]; }
    int writeEnd() const { return fds_[1]; }
    void closeEnd(int end)
    {
        if (fds_[end] >= 0)
            ::close(fds_[end]);
        fds_[end] = -1;
    }

private:
    int fds_[2] = {-1, -1};
};

class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// Reads until end of file or a read error, retrying reads cut short by a signal. Once the text
// passes twice kKeptOutput, it is cut back to its last kKeptOutput bytes. Cutting only then keeps
// the number of erases small.
std::string readUntilEnd(int fd)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return text;
        text.append(buffer, size_t(n));
        if (text.size() > 2 * kKeptOutput)
            text.erase(0, text.size() - kKeptOutput);
    }
}

// Retries waitpid while a signal interrupts it, so the child is always reaped.
int waitFor(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    return status;
}

std::string statusText(int status)
{
    if (WIFEXITED(status))
        return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("ended by signal ") + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

} // namespace

// Each newline-ended piece keeps only its text after the last carriage return, loses trailing
// blanks, and is dropped if nothing is left. For example, "10%\r100%\n\nok  \n" with maxLines 4
// gives "100%; ok".
std::string LastLines(const std::string& output, size_t maxLines)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        std::string line = output.substr(start, end - start);
        // A progress line rewritten in place: only its last state counts.
        if (const size_t cr = line.find_last_of('\r'); cr != std::string::npos)
            line = line.substr(cr + 1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
        start = end + 1;
    }
    std::string text;
    const size_t first = lines.size() > maxLines ? lines.size() - maxLines : 0;
    for (size_t i = first; i < lines.size(); ++i)
        text += (text.empty() ? "" : "; ") + lines[i];
    return text;
}

// Standard error always goes to the pipe, so the failure message can quote it even when standard
// output goes to call.OutputFd.
std::string RunTool(const ToolCall& call, const std::string& shownPath)
{
    Pipe output;
    FileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(actions.get(),
                                     call.OutputFd >= 0 ? call.OutputFd : output.writeEnd(), 1);
    posix_spawn_file_actions_adddup2(actions.get(), output.writeEnd(), 2);

    std::vector<std::string> argv = {call.Program};
    argv.insert(argv.end(), call.Args.begin(), call.Args.end());
    std::vector<std::string> env = childEnvironment(call.Environment);
    std::vector<char*> argvPointers = pointersTo(argv), envPointers = pointersTo(env);

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, call.Program.c_str(), actions.get(), nullptr,
                                argvPointers.data(), envPointers.data());
    // posix_spawnp reports a program not found on PATH as ENOENT. That case gets its own message
    // naming the package.
    if (rc == ENOENT)
        throw std::runtime_error(shownPath + ": " + call.Program
                                 + " is not installed (Debian package \"" + call.Package + "\")");
    if (rc != 0)
        throw std::runtime_error(shownPath + ": cannot start " + call.Program + ": "
                                 + std::strerror(rc));
    // The parent must drop its copy of the write end before reading. Otherwise the read never sees
    // end of file and waits forever. All output is read before waitpid, so a child that fills the
    // pipe is never left blocked.
    output.closeEnd(1);
    std::string text = readUntilEnd(output.readEnd());
    const int status = waitFor(pid);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const std::string last = LastLines(text, 4);
        throw std::runtime_error(shownPath + ": " + call.Program + " failed (" + statusText(status)
                                 + ")" + (last.empty() ? "" : ": " + last));
    }
    return text;
}

} // namespace disc
