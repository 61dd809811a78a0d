#pragma once

#include "ffmpeg/AvPtr.h"

#include <string>

namespace imaging {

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

// Opens a photo file for reading. Throws "<path>: cannot open file: <reason>" when it is
// missing or unreadable, and "<path>: not a regular file" for a folder, a pipe or a device.
FileDescriptor OpenPhotoFile(const std::string& path);

// Reads a whole photo file into a packet (with the zero padding FFmpeg's decoders expect).
// Files larger than kMaxPhotoFileBytes are refused.
av::PacketPtr ReadPhotoFile(const std::string& path);

} // namespace imaging
