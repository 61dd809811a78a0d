#include "PhotoFileReader.h"

#include "PhotoLimits.h"
#include "ffmpeg/AvError.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace imaging {
namespace {

[[noreturn]] void throwErrno(const std::string& path, const char* what, int err)
{
    throw std::runtime_error(path + ": " + what + ": " + std::strerror(err));
}

int64_t regularFileSize(int fd, const std::string& path)
{
    struct stat info = {};
    if (fstat(fd, &info) != 0)
        throwErrno(path, "cannot read file", errno);
    if (!S_ISREG(info.st_mode))
        throw std::runtime_error(path + ": not a regular file");
    return int64_t(info.st_size);
}

} // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int FileDescriptor::release()
{
    int fd = fd_;
    fd_ = -1;
    return fd;
}

FileDescriptor OpenPhotoFile(const std::string& path)
{
    // Non-blocking, so that a pipe given a photo's name is refused below instead of
    // waiting for a writer; reads of regular files are not affected.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0)
        throwErrno(path, "cannot open file", errno);
    regularFileSize(file.get(), path);
    return file;
}

av::PacketPtr ReadPhotoFile(const std::string& path)
{
    FileDescriptor file = OpenPhotoFile(path);
    const int64_t size = regularFileSize(file.get(), path);
    if (size > kMaxPhotoFileBytes)
        throw std::runtime_error(path + ": file is too large (" + std::to_string(size) + " bytes)");
    av::PacketPtr packet = av::allocPacket();
    if (!packet)
        throw std::bad_alloc();
    av::check(av_new_packet(packet.get(), int(size)), path);
    int64_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(file.get(), packet->data + done, size_t(size - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throwErrno(path, "cannot read file", errno);
        if (got == 0)
            break; // the file shrank while it was read: decode what there is
        done += got;
    }
    av_shrink_packet(packet.get(), int(done));
    return packet;
}

} // namespace imaging
