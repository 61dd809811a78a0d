#include "TemporaryFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace base {
namespace {

[[noreturn]] void fail(const std::string& path, const char* what, int error)
{
    throw std::runtime_error(path + ": " + what + ": " + std::strerror(error));
}

std::string folderOf(const std::string& target)
{
    const size_t slash = target.rfind('/');
    return slash == std::string::npos ? "." : target.substr(0, slash + 1);
}

// At most limit bytes of name, not cut inside a UTF-8 sequence.
std::string headOf(const std::string& name, size_t limit)
{
    if (name.size() <= limit)
        return name;
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.substr(0, end);
}

// "<folder>/.<name>.<pid>-": the name is cut to 200 bytes, so that the whole stays within
// the usual limit of 255 bytes where the target's name does.
std::string namedStem(const std::string& target)
{
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    return folder + "." + headOf(target.substr(folder.size()), 200) + "."
        + std::to_string(::getpid()) + "-";
}

// Calls make with a fresh name from the stem until it does not meet an existing file.
template <typename Make>
bool withUniqueName(const std::string& stem, std::string& name, Make make)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = stem + std::to_string(counter++) + ".part";
        if (make(name))
            return true;
        if (errno != EEXIST)
            break;
    }
    name.clear();
    return false;
}

// Gives the unnamed file at fd the name link: directly where the process may, else through
// its entry in /proc, which any process may use for its own files.
bool linkUnnamed(int fd, const std::string& link)
{
    if (::linkat(fd, "", AT_FDCWD, link.c_str(), AT_EMPTY_PATH) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, link.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

} // namespace

TemporaryFile::TemporaryFile(const std::string& target, const std::string& shownPath, Kind kind)
    : target_(target)
    , shownPath_(shownPath)
{
    if (kind == Kind::UnnamedWherePossible) {
        // Readable too: a writer may read back what it wrote (the MP4 muxer moves its index).
        fd_ = ::open(folderOf(target).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        if (fd_ >= 0)
            return;
    }
    // Listed before it exists: a handler that runs in between finds nothing to remove.
    const bool made = withUniqueName(namedStem(target), name_, [this](const std::string& name) {
        listed_.emplace(name);
        fd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0)
            return true;
        const int error = errno;
        listed_.reset();
        errno = error;
        return false;
    });
    if (!made)
        fail(shownPath_, "cannot create a temporary file in its folder", errno);
}

TemporaryFile::~TemporaryFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    removeNamed();
}

void TemporaryFile::removeNamed()
{
    if (!name_.empty())
        ::unlink(name_.c_str());
    name_.clear();
    listed_.reset();
}

bool TemporaryFile::giveName()
{
    return withUniqueName(namedStem(target_), name_, [this](const std::string& name) {
        listed_.emplace(name);
        if (linkUnnamed(fd_, name))
            return true;
        const int error = errno;
        listed_.reset();
        errno = error;
        return false;
    });
}

void TemporaryFile::putInPlace()
{
    if (fd_ < 0)
        fail(shownPath_, "cannot save", EBADF); // put in place already, or failed
    // On any failure the file goes at once: nothing is left for a later attempt.
    auto abandon = [this](const char* what, int error) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        removeNamed();
        fail(shownPath_, what, error);
    };
    if (::fsync(fd_) != 0)
        abandon("cannot write file", errno);
    if (name_.empty() && !giveName())
        abandon("cannot save", errno);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0)
        abandon("cannot write file", errno);
    if (::rename(name_.c_str(), target_.c_str()) != 0)
        abandon("cannot save", errno);
    name_.clear();
    listed_.reset();
}

} // namespace base
