#pragma once

extern "C" {
#include <libavformat/avio.h>
}

#include <string>

namespace mcl {

// An FFmpeg output context that writes to an open file descriptor: the one a
// base::ReplaceFile chose (an unnamed temporary file, a pipe, the standard output), so that
// the muxer never opens a path itself. Seeking is offered only where the descriptor is a
// regular file; the program-stream muxers need none, and write a pipe as they write a file.
class DescriptorIo {
public:
    explicit DescriptorIo(int fd);
    ~DescriptorIo();
    DescriptorIo(const DescriptorIo&) = delete;
    DescriptorIo& operator=(const DescriptorIo&) = delete;

    AVIOContext* get() const { return context_; }
    // Writes out what is buffered; a write that failed, then or before, throws
    // std::runtime_error "<what>: <reason>".
    void flush(const std::string& what);

private:
    int fd_;
    AVIOContext* context_ = nullptr;
};

} // namespace mcl
