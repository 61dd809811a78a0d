#include "OutputTarget.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace base {
namespace {

[[noreturn]] void refuse(const std::string& path, const std::string& what)
{
    throw std::runtime_error(path + ": " + what);
}

[[noreturn]] void fail(const std::string& path, const char* what, int error)
{
    refuse(path, std::string(what) + ": " + std::strerror(error));
}

// Why a file of this type is not written to; empty for the types that are.
const char* refusalOf(mode_t mode)
{
    if (S_ISREG(mode) || S_ISFIFO(mode) || S_ISCHR(mode))
        return "";
    if (S_ISDIR(mode))
        return "is a folder, not a file";
    if (S_ISSOCK(mode))
        return "is a socket, not a file";
    if (S_ISBLK(mode))
        return "is a block device, not a file";
    return "is not a file";
}

std::string followLink(const std::string& path)
{
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr)
        fail(path, "cannot follow the link", errno);
    return resolved;
}

// A file that nobody may write is kept as it is, even where this process could write it.
void refuseUnwritable(const std::string& path, const std::string& file, mode_t mode)
{
    if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        fail(path, "is read-only", EACCES);
    if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0)
        fail(path, "cannot save", errno);
}

} // namespace

OutputTarget InspectOutputTarget(const std::string& path)
{
    OutputTarget target;
    target.file = path;
    if (path == kStandardOutput) {
        target.kind = OutputTarget::Kind::StandardOutput;
        return target;
    }
    if (path.empty())
        fail(path, "cannot save", ENOENT);
    if (path.back() == '/')
        refuse(path, "is a folder, not a file");
    struct stat link { };
    if (::lstat(path.c_str(), &link) != 0)
        return target; // nothing there (or an unusable folder, which creating the file names)
    if (S_ISLNK(link.st_mode) && ::stat(path.c_str(), &target.old) != 0)
        fail(path, "cannot follow the link", errno);
    if (!S_ISLNK(link.st_mode))
        target.old = link;
    const mode_t mode = target.old.st_mode;
    if (const char* refusal = refusalOf(mode); *refusal != '\0')
        refuse(path, refusal);
    if (!S_ISREG(mode)) {
        target.kind = OutputTarget::Kind::Stream;
        return target;
    }
    target.kind = OutputTarget::Kind::RegularFile;
    if (S_ISLNK(link.st_mode))
        target.file = followLink(path);
    refuseUnwritable(path, target.file, mode);
    return target;
}

} // namespace base
