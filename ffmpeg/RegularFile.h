#pragma once

#include <cstdint>
#include <string>

namespace av {

// An open file descriptor, closed when the owner goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1)
        : fd_(fd)
    {
    }
    FileDescriptor(FileDescriptor&& other) noexcept
        : fd_(other.release())
    {
    }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    ~FileDescriptor();

    int get() const { return fd_; }
    // Gives the descriptor up to a new owner, which will close it.
    int release();

private:
    int fd_;
};

// The one opening rule for every music and photo file the program reads: the path is opened
// for reading without waiting (a pipe given a music file's name is refused instead of waiting
// for a writer) and must name a regular file, which fstat checks on the opened descriptor, so
// that nothing can swap the file between the check and the reading. Everything read from the
// file afterwards goes through this descriptor. Throws "<path>: cannot open file: <reason>"
// when it is missing or unreadable, and "<path>: not a regular file" for a folder, a pipe, a
// device or a socket (also behind a symbolic link).
FileDescriptor OpenRegularFile(const std::string& path);

// The size of the open regular file, in bytes; throws as OpenRegularFile does.
int64_t RegularFileSize(int fd, const std::string& path);

} // namespace av
