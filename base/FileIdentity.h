#pragma once

// Whether two paths lead to the same file: the same device and inode, whatever the names,
// links and hard links on the way.

#include <optional>
#include <string>

#include <sys/types.h>

namespace base {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The file at path, following symbolic links; for kStandardOutput ("-") the file the
// standard output is. Nothing when there is no such file.
std::optional<FileIdentity> IdentityOf(const std::string& path);

} // namespace base
