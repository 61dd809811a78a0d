/*
 * Opens without blocking, checks with fstat that the descriptor is a regular file, and reads it to
 * the end in 64 KiB pieces; every failure throws with the path and the system's reason.
 */
#include "ReadWholeFile.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base {
namespace {

[[noreturn]] void fail(const std::string& path, const char* what, int error)
{
    throw std::runtime_error(path + ": " + what + ": " + std::strerror(error));
}

} // namespace

std::string ReadWholeFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); // a pipe must not block
    if (fd < 0)
        fail(path, "cannot open file", errno);
    // Closes the descriptor on every way out, the throws included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        fail(path, "cannot read file", errno);
    if (S_ISDIR(info.st_mode))
        fail(path, "cannot read file", EISDIR);
    if (!S_ISREG(info.st_mode)) // a pipe or a device could be read without end
        throw std::runtime_error(path + ": cannot read file: not a regular file");
    std::string content;
    // st_size only sizes the buffer ahead; the content ends where read returns 0, not at st_size.
    content.reserve(size_t(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read cut short by a signal is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(path, "cannot read file", errno);
        if (n == 0)
            return content;
        content.append(buffer, size_t(n));
    }
}

} // namespace base
