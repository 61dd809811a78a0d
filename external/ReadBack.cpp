/*
 * install() puts ReadBack::open and ReadBack::close in a muxer context's I/O hooks. Each open for
 * reading gets a fresh 64 KiB read-only AVIOContext over a heap Cursor. readAt and seekCursor use
 * pread and fstat on the shared descriptor and keep their own position. close() frees the cursor,
 * the buffer and the context that open() made.
 */
#include "ReadBack.h"

extern "C" {
#include <libavutil/mem.h>
}

#include <cerrno>
#include <memory>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mcl {
namespace {

constexpr int kBufferSize = 65536;

// One reader's place in the file.
struct Cursor {
    int fd;
    int64_t position = 0;
};

int readAt(void* opaque, uint8_t* data, int size)
{
    Cursor& c = *static_cast<Cursor*>(opaque);
    for (;;) {
        // pread reads at the cursor's own offset, so the writer's file position is never moved.
        const ssize_t n = ::pread(c.fd, data, size_t(size), off_t(c.position));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return AVERROR(errno);
        if (n == 0)
            return AVERROR_EOF;
        c.position += n;
        return int(n);
    }
}

int64_t seekCursor(void* opaque, int64_t offset, int whence)
{
    Cursor& c = *static_cast<Cursor*>(opaque);
    struct stat info { };
    if (::fstat(c.fd, &info) != 0)
        return AVERROR(errno);
    // AVSEEK_FORCE is dropped. AVSEEK_SIZE asks for the current file size from fstat and leaves
    // the position as it is.
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return int64_t(info.st_size);
    case SEEK_SET:
        c.position = offset;
        break;
    case SEEK_CUR:
        c.position += offset;
        break;
    case SEEK_END:
        // For example, an offset of -8 in a 1000-byte file puts the cursor at 992.
        c.position = int64_t(info.st_size) + offset;
        break;
    default:
        return AVERROR(EINVAL);
    }
    return c.position;
}

} // namespace

void ReadBack::install(AVFormatContext* context, int fd)
{
    // A reader that fails would leave the muxer's moved data half copied, silently.
    const int flags = ::fcntl(fd, F_GETFL);
    // The descriptor must be open for both reading and writing; pread on a write-only descriptor
    // fails.
    if (flags < 0 || (flags & O_ACCMODE) != O_RDWR)
        throw std::logic_error("the MP4 output cannot be read back: it is open for writing only");
    fd_ = fd;
    context->opaque = this;
    context->io_open = &ReadBack::open;
    context->io_close2 = &ReadBack::close;
}

int ReadBack::open(AVFormatContext* s, AVIOContext** pb, const char*, int flags, AVDictionary**)
{
    const auto* self = static_cast<const ReadBack*>(s->opaque);
    if (!self || self->fd_ < 0 || (flags & AVIO_FLAG_WRITE))
        return AVERROR(EPERM); // the muxer writes only through the context's own pb
    auto cursor = std::make_unique<Cursor>(Cursor{.fd = self->fd_});
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    if (!buffer)
        return AVERROR(ENOMEM);
    *pb = avio_alloc_context(buffer, kBufferSize, 0, cursor.get(), readAt, nullptr, seekCursor);
    if (!*pb) {
        av_free(buffer);
        return AVERROR(ENOMEM);
    }
    (*pb)->seekable = AVIO_SEEKABLE_NORMAL;
    cursor.release(); // owned by the reader now; close() frees it
    return 0;
}

int ReadBack::close(AVFormatContext*, AVIOContext* pb)
{
    if (!pb)
        return 0;
    // The cursor is taken back before the context that points to it is freed.
    const std::unique_ptr<Cursor> cursor(static_cast<Cursor*>(pb->opaque));
    // The buffer is freed on its own, because avio_context_free does not free it, and libavformat
    // may have replaced the one open() gave.
    av_freep(&pb->buffer);
    avio_context_free(&pb);
    return 0;
}

} // namespace mcl
