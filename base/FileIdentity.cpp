/*
 * Reads the device and inode with stat, which follows links, or with fstat on the standard
 * output's descriptor for "-".
 */
#include "FileIdentity.h"

#include "OutputTarget.h"

#include <sys/stat.h>
#include <unistd.h>

namespace base {

std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    struct stat info { };
    const int result
        = path == kStandardOutput ? ::fstat(STDOUT_FILENO, &info) : ::stat(path.c_str(), &info);
    if (result != 0)
        return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

} // namespace base
