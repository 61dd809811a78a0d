#include "ListText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace imaging {
namespace {

// n / 2^shift in hundredths, the last one rounded half away from zero (n > 0). The
// quotient is an exact binary fraction, so integer arithmetic gives exactly what a
// decimal formatting of it with that rounding would.
int64_t hundredths(int64_t n, int shift)
{
    const int64_t whole = n >> shift;
    const int64_t rest = n & ((int64_t(1) << shift) - 1);
    return whole * 100 + ((rest * 100) + (int64_t(1) << (shift - 1))) / (int64_t(1) << shift);
}

std::string twoDecimals(int64_t h)
{
    std::string text = std::to_string(h / 100) + ".";
    const int64_t cents = h % 100;
    if (cents < 10)
        text += '0';
    return text + std::to_string(cents);
}

std::string twoDigits(uint64_t v)
{
    std::string text;
    if (v < 10)
        text += '0';
    return text.append(std::to_string(v));
}

// Closes the descriptor on every way out.
struct FileDescriptor {
    int fd;
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

std::string ByteSizeText(int64_t n)
{
    if (n < 1024)
        return std::to_string(n) + "Byte";
    if (n <= 1048576)
        return twoDecimals(hundredths(n, 10)) + "KB";
    return twoDecimals(hundredths(n, 20)) + "MB";
}

std::string FileSizeText(const std::string& path)
{
    // Non-blocking, so that a named pipe chosen by mistake does not wait for a writer.
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0)
        throw std::runtime_error(path + ": cannot open file: " + std::strerror(errno));
    struct stat info = {};
    if (::fstat(file.fd, &info) != 0)
        throw std::runtime_error(path + ": cannot read file size: " + std::strerror(errno));
    return ByteSizeText(int64_t(info.st_size));
}

std::string FrameTimeText(uint64_t n)
{
    const uint64_t ff = n % 25, s = n / 25;
    return twoDigits(s / 3600) + ":" + twoDigits((s / 60) % 60) + ":" + twoDigits(s % 60) + "."
        + twoDigits(ff);
}

std::string PlayTimeText(int64_t seconds)
{
    const int64_t clamped
        = std::clamp<int64_t>(seconds, 0, std::numeric_limits<int64_t>::max() / 25);
    const std::string text = FrameTimeText(uint64_t(clamped) * 25);
    return text.substr(0, text.size() - 3); // the ".ff" part is always ".00" here
}

} // namespace imaging
