/*
 * Opens a path read-only and non-blocking, and checks with fstat on the opened descriptor that it
 * names a regular file. The descriptor then lives in a FileDescriptor, which closes it when it
 * goes. Failures become base::FileError: Missing for ENOENT or ENOTDIR, Unreadable for any other
 * errno or a non-regular file.
 */
#include "RegularFile.h"

#include "base/FileError.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace av {
namespace {

[[noreturn]] void throwErrno(const std::string& path, const char* what, int err)
{
    const auto kind = err == ENOENT || err == ENOTDIR ? base::FileError::Kind::Missing
                                                      : base::FileError::Kind::Unreadable;
    throw base::FileError(kind, path, std::string(what) + ": " + std::strerror(err));
}

} // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    // A self-move must not close the descriptor it would then take back.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int FileDescriptor::release()
{
    int fd = fd_;
    // Leaves this owner empty, so its destructor closes nothing.
    fd_ = -1;
    return fd;
}

int64_t RegularFileSize(int fd, const std::string& path)
{
    struct stat info = {};
    if (fstat(fd, &info) != 0)
        throwErrno(path, "cannot read file", errno);
    if (!S_ISREG(info.st_mode))
        throw base::FileError(base::FileError::Kind::Unreadable, path, "not a regular file");
    return int64_t(info.st_size);
}

FileDescriptor OpenRegularFile(const std::string& path)
{
    // Non-blocking, so that opening a FIFO returns at once (and is then refused); reads of
    // regular files are not affected by the flag.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0)
        throwErrno(path, "cannot open file", errno);
    // Called only for its checks; the size it returns is dropped.
    RegularFileSize(file.get(), path);
    return file;
}

} // namespace av
