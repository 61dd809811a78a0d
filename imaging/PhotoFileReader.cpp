#include "PhotoFileReader.h"

#include "PhotoLimits.h"
#include "base/FileError.h"
#include "ffmpeg/AvError.h"
#include "ffmpeg/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <unistd.h>

namespace imaging {

av::PacketPtr ReadPhotoFile(const std::string& path)
{
    const av::FileDescriptor file = av::OpenRegularFile(path);
    const int64_t size = av::RegularFileSize(file.get(), path);
    if (size > kMaxPhotoFileBytes)
        throw base::FileError(base::FileError::Kind::TooLarge, path,
                              "file is too large (" + std::to_string(size) + " bytes)");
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
            throw base::FileError(base::FileError::Kind::Unreadable, path,
                                  std::string("cannot read file: ") + std::strerror(errno));
        if (got == 0)
            break; // the file shrank while it was read: decode what there is
        done += got;
    }
    av_shrink_packet(packet.get(), int(done));
    return packet;
}

} // namespace imaging
