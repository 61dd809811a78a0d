#include "ReplaceFile.h"

#include "FileError.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base {
namespace {

[[noreturn]] void fail(const std::string& path, const char* what, int error)
{
    throw FileError(FileError::Kind::NotWritable, path,
                    std::string(what) + ": " + std::strerror(error));
}

// The file a write replaces: the target of a symbolic link, else path itself.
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

// Creates a new empty file beside target, hidden and named after it with this process's id
// and a counter, "<folder>/.<name>.<pid>-<n>.part", and returns its descriptor. The name is
// cut so that the temporary's name stays within the file system's limit where the target's
// does. Like any new file it gets 0666 less the umask.
int createTemporary(const std::string& target, const std::string& shownPath, std::string& made)
{
    static std::atomic<unsigned> counter{0};
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = target.substr(folder.size(), 200);
    const std::string stem = folder + "." + name + "." + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = stem + std::to_string(counter++) + ".part";
        const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    made.clear();
    fail(shownPath, "cannot create a temporary file in its folder", error);
}

} // namespace

ReplaceFile::ReplaceFile(const std::string& path)
    : path_(path)
    , target_(resolveTarget(path))
{
    if (target_.empty())
        fail(path_, "cannot save", ENOENT);
    if (target_.back() == '/')
        fail(path_, "cannot save", EISDIR);
    struct stat old = {};
    replacesFile_ = ::stat(target_.c_str(), &old) == 0;
    if (replacesFile_ && !S_ISREG(old.st_mode))
        fail(path_, "cannot save", S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
    // Writing in place would be refused for a file we may not write; so is replacing it.
    if (replacesFile_ && ::access(target_.c_str(), W_OK) != 0)
        fail(path_, "cannot save", errno);
    oldMode_ = old.st_mode & 07777;
    fd_ = createTemporary(target_, path_, temporaryPath_);
}

ReplaceFile::~ReplaceFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!committed_ && !temporaryPath_.empty())
        ::unlink(temporaryPath_.c_str());
}

void ReplaceFile::write(std::string_view bytes)
{
    if (committed_)
        throw std::logic_error(path_ + ": written after it was put in place");
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(path_, "cannot write file", errno);
        bytes.remove_prefix(size_t(n));
    }
}

void ReplaceFile::commit()
{
    if (committed_)
        return;
    // On any failure the temporary is removed at once: nothing is left for a later attempt.
    auto abandon = [this](const char* what, int error) {
        ::close(fd_);
        fd_ = -1;
        ::unlink(temporaryPath_.c_str());
        temporaryPath_.clear();
        fail(path_, what, error);
    };
    if (fd_ < 0)
        fail(path_, "cannot save", EBADF); // an earlier commit failed
    if (replacesFile_ && ::fchmod(fd_, oldMode_) != 0)
        abandon("cannot save", errno);
    if (::fsync(fd_) != 0)
        abandon("cannot write file", errno);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0)
        abandon("cannot write file", errno);
    if (::rename(temporaryPath_.c_str(), target_.c_str()) != 0)
        abandon("cannot save", errno);
    committed_ = true;
}

void ReplaceFileContent(const std::string& path, std::string_view content)
{
    ReplaceFile file(path);
    file.write(content);
    file.commit();
}

} // namespace base
