#include "AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace document {
namespace {

[[noreturn]] void fail(const std::string& path, const char* what, int error)
{
    throw std::runtime_error(path + ": " + what + ": " + std::strerror(error));
}

// Closes the descriptor on every way out; a temporary file not yet renamed is removed.
class TempFile {
public:
    // A new file in folder; errors name the file being saved, shownPath.
    TempFile(const std::string& folder, const std::string& shownPath);
    ~TempFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!renamed_)
            ::unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    int close()
    {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }
    void markRenamed() { renamed_ = true; }

private:
    std::string path_;
    int fd_ = -1;
    bool renamed_ = false;
};

TempFile::TempFile(const std::string& folder, const std::string& shownPath)
{
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        path_ = folder + ".veltrano-save-" + std::to_string(random() % 1000000000u) + ".part";
        // 0666 less the umask: a new file gets the permissions any new file would get.
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0 || errno != EEXIST)
            break;
    }
    if (fd_ < 0) // the destructor does not run: there is nothing to close or remove
        fail(shownPath, "cannot create a temporary file in its folder", errno);
}

// The file a save writes: the target of a symbolic link, else path itself.
std::string resolveTarget(const std::string& path)
{
    struct stat info = {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr)
        fail(path, "cannot follow the link", errno);
    return resolved;
}

void writeAll(int fd, std::string_view content, const std::string& path)
{
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(path, "cannot write file", errno);
        content.remove_prefix(size_t(n));
    }
}

} // namespace

std::string ReadWholeFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); // a pipe must not block
    if (fd < 0)
        fail(path, "cannot open file", errno);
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
    content.reserve(size_t(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(path, "cannot read file", errno);
        if (n == 0)
            return content;
        content.append(buffer, size_t(n));
    }
}

void ReplaceFileContent(const std::string& path, std::string_view content)
{
    const std::string target = resolveTarget(path);
    struct stat old = {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        fail(path, "cannot save", S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
    // Writing in place would be refused for a file we may not write; so is replacing it.
    if (exists && ::access(target.c_str(), W_OK) != 0)
        fail(path, "cannot save", errno);

    const size_t slash = target.rfind('/');
    TempFile temp(slash == std::string::npos ? std::string() : target.substr(0, slash + 1), path);
    writeAll(temp.fd(), content, path);
    if (exists && ::fchmod(temp.fd(), old.st_mode & 07777) != 0)
        fail(path, "cannot save", errno);
    if (::fsync(temp.fd()) != 0)
        fail(path, "cannot write file", errno);
    if (temp.close() != 0)
        fail(path, "cannot write file", errno);
    if (::rename(temp.path().c_str(), target.c_str()) != 0)
        fail(path, "cannot save", errno);
    temp.markRenamed();
}

} // namespace document
