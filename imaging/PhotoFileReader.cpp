/*
 * Reads photo files that are opened by the shared regular-file rule and capped at
 * kMaxPhotoFileBytes, in three ways: whole into an FFmpeg packet, a piece at a time into one
 * reused buffer, or at offsets the caller chooses. All reads go through readUpTo, which retries
 * interrupted reads, throws on failure and returns short at end of file.
 */
#include "PhotoFileReader.h"

#include "PhotoLimits.h"
#include "base/FileError.h"
#include "ffmpeg/AvError.h"
#include "ffmpeg/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <unistd.h>

namespace imaging {
namespace {

// The file's size, refused above kMaxPhotoFileBytes.
int64_t photoFileSize(const av::FileDescriptor& file, const std::string& path)
{
    const int64_t size = av::RegularFileSize(file.get(), path);
    if (size > kMaxPhotoFileBytes)
        throw base::FileError(base::FileError::Kind::TooLarge, path,
                              "file is too large (" + std::to_string(size) + " bytes)");
    return size;
}

[[noreturn]] void throwReadError(const std::string& path)
{
    throw base::FileError(base::FileError::Kind::Unreadable, path,
                          std::string("cannot read file: ") + std::strerror(errno));
}

// Reads up to size bytes from where the file stands, or from offset on when one is given;
// fewer at the end of the file.
size_t readUpTo(const av::FileDescriptor& file, uint8_t* to, size_t size, const std::string& path,
                int64_t offset = -1)
{
    size_t done = 0;
    while (done < size) {
        // Without an offset, read moves the descriptor's position, so the next call carries on
        // from there; pread leaves the position alone, so done is added to the offset.
        const ssize_t got = offset < 0
            ? ::read(file.get(), to + done, size - done)
            : ::pread(file.get(), to + done, size - done, off_t(offset) + off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throwReadError(path);
        if (got == 0)
            break; // the file shrank while it was read: what there is counts
        done += size_t(got);
    }
    return done;
}

} // namespace

av::PacketPtr ReadPhotoFile(const std::string& path)
{
    const av::FileDescriptor file = av::OpenRegularFile(path);
    const int64_t size = photoFileSize(file, path);
    av::PacketPtr packet = av::allocPacket();
    if (!packet)
        throw std::bad_alloc();
    // int(size) cannot overflow, because photoFileSize capped it at kMaxPhotoFileBytes, 448 MiB.
    av::check(av_new_packet(packet.get(), int(size)), path);
    const size_t done = readUpTo(file, packet->data, size_t(size), path);
    // A file that shrank after opening leaves a shorter packet: 1000 bytes expected and 900 read
    // gives a packet of 900.
    av_shrink_packet(packet.get(), int(done));
    return packet;
}

// The buffer is never larger than the file, so a zero-byte file gets an empty buffer and next() is
// empty at once.
PhotoFilePieces::PhotoFilePieces(const std::string& path, size_t pieceBytes)
    : path_(path)
    , file_(av::OpenRegularFile(path))
    , size_(photoFileSize(file_, path))
    , buffer_(std::min(pieceBytes, size_t(size_)))
{
}

void PhotoFilePieces::rewind()
{
    // lseek returns the new position, so anything but 0 is a failure.
    if (::lseek(file_.get(), 0, SEEK_SET) != 0)
        throwReadError(path_);
}

std::span<const uint8_t> PhotoFilePieces::next()
{
    // Each call overwrites the one buffer, so a returned span holds only until the next call.
    return {buffer_.data(), readUpTo(file_, buffer_.data(), buffer_.size(), path_)};
}

PhotoFileAt::PhotoFileAt(const std::string& path)
    : path_(path)
    , file_(av::OpenRegularFile(path))
    , size_(photoFileSize(file_, path))
{
}

size_t PhotoFileAt::read(int64_t offset, uint8_t* to, size_t size) const
{
    return readUpTo(file_, to, size, path_, offset);
}

} // namespace imaging
