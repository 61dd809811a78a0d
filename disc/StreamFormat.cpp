/*
 * Reads the start of a file and identifies its disc format and TV system. It rejects an MP4 by its
 * "ftyp" box and finds the first MPEG video sequence header. From that header it takes the frame
 * size, and it checks for a sequence extension to tell MPEG-2 from MPEG-1. The result is matched
 * against each output profile in turn.
 */
#include "StreamFormat.h"

#include "base/FileError.h"
#include "convert/OutputProfile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>

namespace disc {
namespace {

// The sequence header opens the video stream, so it lies near the file's start.
constexpr size_t kSearched = 4 * 1024 * 1024;

using Kind = base::FileError::Kind;

// At most kSearched bytes are read. A shorter file yields just its bytes, and an empty one yields
// an empty string.
std::string readStart(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw base::FileError(errno == ENOENT ? Kind::Missing : Kind::Unreadable, path,
                              std::string("cannot open: ") + std::strerror(errno));
    std::string bytes(kSearched, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(size_t(in.gcount()));
    return bytes;
}

// Looks for the start-code prefix 00 00 01 followed by code. The result is npos when it is not
// found.
size_t findCode(std::string_view bytes, unsigned char code, size_t from = 0)
{
    const char pattern[4] = {0, 0, 1, char(code)};
    return bytes.find(std::string_view(pattern, 4), from);
}

unsigned byteAt(std::string_view bytes, size_t i)
{
    return static_cast<unsigned char>(bytes[i]);
}

// MPEG-2 video carries a sequence extension (start code 0xB5, identifier 1) right after its
// sequence header; MPEG-1 has none.
bool hasSequenceExtension(std::string_view bytes, size_t header)
{
    // The extension counts only if it comes before the first picture start code. If no picture
    // follows, picture is npos, and any extension found qualifies.
    const size_t next = findCode(bytes, 0xB5, header + 4);
    const size_t picture = findCode(bytes, 0x00, header + 4);
    // The four high bits of the byte after the extension's start code hold its identifier, and 1
    // marks a sequence extension.
    return next != std::string_view::npos && next < picture && next + 4 < bytes.size()
        && (byteAt(bytes, next + 4) >> 4) == 1;
}

} // namespace

StreamFormat ReadStreamFormat(const std::string& path)
{
    const std::string bytes = readStart(path);
    // An MP4 file (the ISO base media format) opens with its "ftyp" box.
    if (bytes.size() >= 8 && bytes.compare(4, 4, "ftyp") == 0)
        throw base::FileError(Kind::Unsupported, path,
                              "an MP4 file, which goes on no VCD, SVCD or DVD: a disc image is "
                              "made of a VCD, SVCD or DVD file");
    const size_t header = findCode(bytes, 0xB3);
    if (header == std::string::npos || header + 8 > bytes.size())
        throw base::FileError(Kind::NotOfType, path, "not an MPEG file: no video stream found");
    // Width and height are 12 bits each, packed into the three bytes after the code. For example,
    // 2D 01 E0 gives a width of 0x2D0, which is 720, and a height of 0x1E0, which is 480.
    const int width = int(byteAt(bytes, header + 4) << 4 | byteAt(bytes, header + 5) >> 4);
    const int height = int((byteAt(bytes, header + 5) & 0x0F) << 8 | byteAt(bytes, header + 6));
    const bool mpeg2 = hasSequenceExtension(bytes, header);
    // The first profile that matches in size and MPEG version wins. The order is VCD, SVCD, then
    // DVD, with NTSC tried before PAL in each.
    for (const convert::DiscFormat f :
         {convert::DiscFormat::VCD, convert::DiscFormat::SVCD, convert::DiscFormat::DVD}) {
        for (const convert::TvSystem tv : {convert::TvSystem::NTSC, convert::TvSystem::PAL}) {
            const convert::OutputProfile& p = convert::SelectOutputProfile(f, tv);
            if (p.FrameWidth == width && p.FrameHeight == height && p.Mpeg2 == mpeg2)
                return {f, tv, width, height};
        }
    }
    throw base::FileError(Kind::Unsupported, path,
                          std::to_string(width) + " x " + std::to_string(height)
                              + (mpeg2 ? " MPEG-2" : " MPEG-1")
                              + " video is not of a VCD, SVCD or DVD");
}

} // namespace disc
