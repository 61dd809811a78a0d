#pragma once

// A new file in the folder of the file it will replace, which takes that file's name only
// when it is complete. Where the file system allows, it has no name at all until then (an
// O_TMPFILE file), so that nothing is left behind however the program ends, also when it is
// killed; elsewhere it is a hidden file "<folder>/.<name>.<pid>-<n>.part", removed when the
// object goes and listed for a signal handler that ends the program at once (PendingRemoval).

#include "PendingRemoval.h"

#include <optional>
#include <string>

namespace base {

class TemporaryFile {
public:
    enum class Kind {
        UnnamedWherePossible,
        Named, // always the hidden file (what file systems without O_TMPFILE get)
    };

    // Creates the file beside target, empty, with the permissions of any new file (0666 less
    // the umask). Errors name shownPath: "<shownPath>: cannot create a temporary file in its
    // folder: <reason>".
    TemporaryFile(const std::string& target, const std::string& shownPath, Kind kind);
    // Closes the file; a named one is removed unless it was put in place.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }
    // The hidden file's name; empty while the file has none.
    const std::string& name() const { return name_; }

    // Flushes the file to the disk, closes it and renames it over the target. Once; on a
    // failure the file is closed and removed, and std::runtime_error names shownPath.
    void putInPlace();

private:
    // Links the unnamed file in under a hidden name; false (errno set) when it cannot.
    bool giveName();
    void removeNamed();

    std::string target_;
    std::string shownPath_;
    int fd_ = -1;
    std::string name_;
    std::optional<PendingRemoval> listed_;
};

} // namespace base
