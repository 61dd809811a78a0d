#pragma once

// What a file write meets at its path, and whether it may go ahead there.

#include <string>
#include <string_view>

#include <sys/stat.h>

namespace base {

// The path that names the standard output ("-o -" on the command line).
inline constexpr std::string_view kStandardOutput = "-";

struct OutputTarget {
    enum class Kind {
        NewFile, // nothing there yet: the file is created
        RegularFile, // a file, replaced as a whole
        Stream, // a FIFO or a character device (a pipe, a terminal, /dev/null): written to
                // directly, never replaced or removed
        StandardOutput, // kStandardOutput: the process's standard output, written to directly
    };
    Kind kind = Kind::NewFile;
    // The file written: the one a symbolic link names for a regular file, else the path.
    std::string file;
    struct stat old { }; // of a regular file or a stream
};

// Finds what is at path. Refuses, with std::runtime_error "<path>: <what>[: <reason>]", a
// folder, a socket, a block device, a symbolic link that leads nowhere, a regular file that
// is read-only (no write permission bit at all: also the superuser does not replace it) and
// one that this process may not write.
OutputTarget InspectOutputTarget(const std::string& path);

} // namespace base
