/*
 * Gives FFmpeg an output context whose writes and seeks go straight to a file descriptor. The
 * callbacks get &fd_ as their opaque pointer, so the object must stay in place, which is why
 * copying is deleted.
 */
#include "DescriptorIo.h"

#include "ffmpeg/AvError.h"

extern "C" {
#include <libavutil/mem.h>
}

#include <cerrno>
#include <new>

#include <sys/stat.h>
#include <unistd.h>

namespace mcl {
namespace {

constexpr int kBufferSize = 32768;

int writeAll(void* opaque, uint8_t* data, int size)
{
    const int fd = *static_cast<const int*>(opaque);
    int done = 0;
    // write may accept only part of the data, so the loop resumes after what was written and
    // retries writes interrupted by a signal.
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return AVERROR(errno);
        done += int(n);
    }
    return done;
}

int64_t seekTo(void* opaque, int64_t offset, int whence)
{
    const int fd = *static_cast<const int*>(opaque);
    // AVSEEK_SIZE asks for the file's size instead of a move.
    if (whence & AVSEEK_SIZE) {
        struct stat info { };
        return ::fstat(fd, &info) == 0 ? int64_t(info.st_size) : AVERROR(errno);
    }
    // AVSEEK_FORCE is only a hint and is not a valid lseek whence, so it is removed.
    const off_t at = ::lseek(fd, off_t(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : int64_t(at);
}

bool isRegularFile(int fd)
{
    struct stat info { };
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

DescriptorIo::DescriptorIo(int fd)
    : fd_(fd)
{
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    const bool seekable = isRegularFile(fd);
    if (buffer)
        context_ = avio_alloc_context(buffer, kBufferSize, 1, &fd_, nullptr, writeAll,
                                      seekable ? seekTo : nullptr);
    // A failed av_malloc also leaves context_ null, so both failures end here.
    if (!context_) {
        av_free(buffer);
        throw std::bad_alloc();
    }
    context_->seekable = seekable ? AVIO_SEEKABLE_NORMAL : 0;
}

DescriptorIo::~DescriptorIo()
{
    av_freep(&context_->buffer); // the context's buffer may have been replaced: free that one
    avio_context_free(&context_);
}

void DescriptorIo::flush(const std::string& what)
{
    avio_flush(context_);
    // Write errors are recorded in the context rather than returned, so they are checked after
    // flushing.
    av::check(context_->error, what);
}

} // namespace mcl
