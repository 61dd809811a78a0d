/*
 * Chooses at construction between a TemporaryFile for a new or regular target and a directly
 * opened descriptor for a stream or the standard output; fd() returns whichever exists. commit
 * either closes the stream or copies the old file's owner and mode onto the temporary before
 * TemporaryFile puts it in place; committed_ makes a second commit do nothing and a later write a
 * logic error.
 */
#include "ReplaceFile.h"

#include "FileError.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace base {
namespace {

[[noreturn]] void fail(const std::string& path, const char* what, int error)
{
    throw FileError(FileError::Kind::NotWritable, path,
                    std::string(what) + ": " + std::strerror(error));
}

// Opens the stream the target names, for writing at its end as it comes.
int openStream(const OutputTarget& target, const std::string& path)
{
    // The standard output is duplicated, so closing the copy at commit leaves descriptor 1 open
    // for the rest of the process.
    const int fd = target.kind == OutputTarget::Kind::StandardOutput
        ? ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0)
        : ::open(target.file.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        fail(path, "cannot open", errno);
    return fd;
}

} // namespace

ReplaceFile::ReplaceFile(const std::string& path, TemporaryFile::Kind temporary)
    : path_(path)
    , target_(InspectOutputTarget(path))
{
    using Kind = OutputTarget::Kind;
    if (target_.kind == Kind::NewFile || target_.kind == Kind::RegularFile)
        temporary_.emplace(target_.file, path_, temporary);
    else
        streamFd_ = openStream(target_, path_);
}

ReplaceFile::~ReplaceFile()
{
    if (streamFd_ >= 0)
        ::close(streamFd_);
}

int ReplaceFile::fd() const
{
    return temporary_ ? temporary_->fd() : streamFd_;
}

const std::string& ReplaceFile::temporaryPath() const
{
    static const std::string none;
    return temporary_ ? temporary_->name() : none;
}

void ReplaceFile::write(std::string_view bytes)
{
    if (committed_)
        throw std::logic_error(path_ + ": written after it was put in place");
    while (!bytes.empty()) {
        // write may take fewer bytes than asked, as on a pipe; the rest goes round the loop again.
        const ssize_t n = ::write(fd(), bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(path_, "cannot write file", errno);
        bytes.remove_prefix(size_t(n));
    }
}

void ReplaceFile::keepOldOwnerAndMode()
{
    const struct stat& old = target_.old;
    struct stat made { };
    if (::fstat(fd(), &made) == 0 && (made.st_uid != old.st_uid || made.st_gid != old.st_gid)
        && ::fchown(fd(), old.st_uid, old.st_gid) != 0) {
        // Not this process's to give (only the superuser may): the file becomes its own.
    }
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits.
    if (::fchmod(fd(), old.st_mode & 07777) != 0) {
        const int error = errno;
        // Dropping the temporary here leaves fd() at -1, which a later commit refuses.
        temporary_.reset();
        fail(path_, "cannot save", error);
    }
}

void ReplaceFile::commit()
{
    if (committed_)
        return;
    if (fd() < 0)
        fail(path_, "cannot save", EBADF); // an earlier commit failed
    if (!temporary_) {
        const int closed = ::close(streamFd_);
        // Marked closed before the check, so the destructor does not close it a second time.
        streamFd_ = -1;
        if (closed != 0)
            fail(path_, "cannot write file", errno);
        committed_ = true;
        return;
    }
    if (target_.kind == OutputTarget::Kind::RegularFile)
        keepOldOwnerAndMode();
    temporary_->putInPlace();
    committed_ = true;
}

void ReplaceFileContent(const std::string& path, std::string_view content)
{
    ReplaceFile file(path);
    file.write(content);
    file.commit();
}

} // namespace base
