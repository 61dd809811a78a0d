// Finding the EXIF data in a photo file's header: the segments of a JPEG up to its picture
// data, the chunks of a PNG or a WebP, the first directory of a TIFF; for a HEIF file its
// rotation and mirror properties first (HeifOrientation). Each read asks for the bytes it
// needs at an offset, so a large photo costs a few small reads.

#include "ExifOrientation.h"
#include "HeifOrientation.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace imaging {
namespace {

// Segments or chunks looked at before giving up: EXIF comes first in the files that have it.
constexpr int kMaxSteps = 1024;
// An eXIf chunk larger than this is not read (JPEG's EXIF segment holds at most 64 KB).
constexpr uint32_t kMaxPngExif = 1 << 20;

// A regular file opened for reads at offsets; anything else (a pipe, a folder, a device, a
// missing file) reads as empty, without waiting.
class HeaderFile {
public:
    explicit HeaderFile(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK))
    {
        struct stat info = {};
        if (fd_ >= 0 && (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~HeaderFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    HeaderFile(const HeaderFile&) = delete;
    HeaderFile& operator=(const HeaderFile&) = delete;

    bool read(uint64_t offset, size_t count, uint8_t* out) const
    {
        while (fd_ >= 0 && count > 0) {
            const ssize_t n = ::pread(fd_, out, count, off_t(offset));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            out += n;
            offset += uint64_t(n);
            count -= size_t(n);
        }
        return fd_ >= 0;
    }

    ReadBytesAt reader(uint64_t base) const
    {
        return [this, base](uint64_t offset, size_t count, uint8_t* out) {
            return read(base + offset, count, out);
        };
    }

private:
    int fd_;
};

uint16_t bigEndian16(const uint8_t* p)
{
    return uint16_t(p[0] << 8 | p[1]);
}

uint32_t bigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The TIFF structure after an EXIF identifier ("Exif\0\0"), or of a PNG eXIf chunk, which
// some writers start with the same identifier.
int exifBlockOrientation(const std::vector<uint8_t>& block)
{
    static const uint8_t kIdentifier[6] = {'E', 'x', 'i', 'f', 0, 0};
    const bool identified
        = block.size() >= 6 && std::memcmp(block.data(), kIdentifier, sizeof kIdentifier) == 0;
    return TiffStructureOrientation(std::span<const uint8_t>(block).subspan(identified ? 6 : 0));
}

// Markers from just after SOI up to the start of the picture data (SOS) or its end (EOI).
int jpegOrientation(const HeaderFile& file)
{
    uint64_t at = 2;
    for (int step = 0; step < kMaxSteps; ++step) {
        uint8_t marker[4];
        if (!file.read(at, sizeof marker, marker) || marker[0] != 0xFF)
            return 0;
        const uint8_t code = marker[1];
        if (code == 0xFF) { // a fill byte before the marker
            ++at;
            continue;
        }
        if (code == 0xDA || code == 0xD9)
            return 0;
        if (code == 0x01 || code == 0xD8 || (code >= 0xD0 && code <= 0xD7)) { // no length
            at += 2;
            continue;
        }
        const uint16_t length = bigEndian16(marker + 2);
        if (length < 2)
            return 0;
        std::vector<uint8_t> body(length - 2u);
        if (code == 0xE1 && body.size() >= 6) {
            if (!file.read(at + 4, body.size(), body.data()))
                return 0;
            if (std::memcmp(body.data(), "Exif\0\0", 6) == 0)
                return exifBlockOrientation(body);
        }
        at += 2u + length;
    }
    return 0;
}

// Chunks after the signature up to IEND; the picture data (IDAT) is skipped unread, as an
// eXIf chunk may come after it.
int pngOrientation(const HeaderFile& file)
{
    uint64_t at = 8;
    for (int step = 0; step < kMaxSteps; ++step) {
        uint8_t head[8];
        if (!file.read(at, sizeof head, head))
            return 0;
        const uint32_t length = bigEndian32(head);
        if (length > 0x7FFFFFFFu || std::memcmp(head + 4, "IEND", 4) == 0)
            return 0;
        if (std::memcmp(head + 4, "eXIf", 4) == 0) {
            if (length > kMaxPngExif)
                return 0;
            std::vector<uint8_t> body(length);
            return file.read(at + 8, body.size(), body.data()) ? exifBlockOrientation(body) : 0;
        }
        at += 12u + length;
    }
    return 0;
}

uint32_t littleEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The chunks after the RIFF header of a WebP file; an extended (VP8X) file keeps its EXIF
// chunk after the picture.
int webpOrientation(const HeaderFile& file)
{
    uint64_t at = 12;
    for (int step = 0; step < kMaxSteps; ++step) {
        uint8_t head[8];
        if (!file.read(at, sizeof head, head))
            return 0;
        const uint32_t length = littleEndian32(head + 4);
        if (std::memcmp(head, "EXIF", 4) == 0) {
            if (length > kMaxPngExif)
                return 0;
            std::vector<uint8_t> body(length);
            return file.read(at + 8, body.size(), body.data()) ? exifBlockOrientation(body) : 0;
        }
        at += 8u + length + (length & 1); // chunks are padded to an even size
    }
    return 0;
}

} // namespace

int PhotoFileOrientation(const std::string& path)
{
    const HeaderFile file(path);
    uint8_t start[8] = {};
    if (!file.read(0, 4, start))
        return 0;
    if (start[0] == 0xFF && start[1] == 0xD8)
        return jpegOrientation(file);
    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.read(0, 8, start) && std::memcmp(start, kPngSignature, 8) == 0)
        return pngOrientation(file);
    if ((start[0] == 'I' && start[1] == 'I') || (start[0] == 'M' && start[1] == 'M'))
        return TiffStructureOrientation(file.reader(0));
    uint8_t riff[12] = {};
    if (std::memcmp(start, "RIFF", 4) == 0 && file.read(0, 12, riff)
        && std::memcmp(riff + 8, "WEBP", 4) == 0)
        return webpOrientation(file);
    if (file.read(0, 8, start) && std::memcmp(start + 4, "ftyp", 4) == 0)
        return HeifOrientation(file.reader(0));
    return 0;
}

} // namespace imaging
