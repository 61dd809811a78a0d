/*
 * Builds test inputs as plain bytes. Writer lays out a small TIFF structure holding an orientation
 * in either byte order. The other functions splice that structure into a JPEG as an APP1 segment,
 * or into a PNG as an eXIf chunk with its own CRC. StoredForOrientation turns an upright picture
 * into the pixels a camera stores for each orientation, and the last two functions move bytes
 * between files and memory.
 */
#include "ExifFixtures.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace exif_fixtures {
namespace {

// Appends integers to bytes in the order set by little, so one layout routine serves both "II" and
// "MM" structures.
struct Writer {
    bool little;
    std::vector<uint8_t> bytes;

    void u16(uint32_t v)
    {
        // With little set, 0x1234 is written as 34 12; otherwise as 12 34.
        const uint8_t b[2] = {uint8_t(v >> (little ? 0 : 8)), uint8_t(v >> (little ? 8 : 0))};
        bytes.insert(bytes.end(), b, b + 2);
    }
    void u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(v >> (little ? 8 * i : 8 * (3 - i))));
    }
    // A directory entry whose value fits in its four bytes.
    void entry(uint16_t tag, uint16_t type, uint32_t count, uint16_t shortValue)
    {
        u16(tag);
        u16(type);
        u32(count);
        // The value sits at the start of the four-byte field and two zero bytes pad it, so a SHORT
        // reads correctly in either byte order.
        u16(shortValue);
        u16(0);
    }
};

uint32_t bigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The chunk with its length and a CRC (PNG's CRC-32 of type and data).
std::vector<uint8_t> pngChunk(const char* type, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t b : body) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    crc ^= 0xFFFFFFFFu;
    // The length field counts only the data, not the type or the CRC; every field is big-endian.
    const uint32_t n = uint32_t(data.size());
    std::vector<uint8_t> chunk = {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)};
    chunk.insert(chunk.end(), body.begin(), body.end());
    for (int shift = 24; shift >= 0; shift -= 8)
        chunk.push_back(uint8_t(crc >> shift));
    return chunk;
}

} // namespace

std::vector<uint8_t> ExifBlock(bool littleEndian, uint16_t orientation)
{
    Writer w{littleEndian, {}};
    w.bytes = {uint8_t(littleEndian ? 'I' : 'M'), uint8_t(littleEndian ? 'I' : 'M')};
    w.u16(42);
    // The first directory starts at offset 8, right after the eight-byte header.
    w.u32(8);
    w.u16(4);
    w.entry(0x010F, 2, 4, 0x4142); // Make, "AB\0\0" held in the entry
    w.entry(0x0110, 2, 4, 0x4344); // Model
    w.entry(0x0112, 3, 1, orientation);
    w.entry(0x0128, 3, 1, 2); // ResolutionUnit
    // A next-directory offset of 0 ends the chain; the whole block is 8 + 2 + 4 * 12 + 4 = 62
    // bytes.
    w.u32(0);
    return w.bytes;
}

std::vector<uint8_t> WithExifSegment(const std::vector<uint8_t>& jpeg,
                                     const std::vector<uint8_t>& tiff)
{
    if (jpeg.size() < 2 || jpeg[0] != 0xFF || jpeg[1] != 0xD8)
        throw std::invalid_argument("not a JPEG");
    // The segment length counts its own two bytes and the six bytes of "Exif\0\0": a 62-byte TIFF
    // gives 70 (0x0046).
    const size_t length = 2 + 6 + tiff.size();
    const uint8_t head[12]
        = {0xFF, 0xD8, 0xFF, 0xE1, uint8_t(length >> 8), uint8_t(length), 'E', 'x', 'i', 'f', 0, 0};
    // Laid out by copies into place: g++ 12 warns wrongly about inserts after a short start.
    std::vector<uint8_t> out(sizeof head + tiff.size() + jpeg.size() - 2);
    std::memcpy(out.data(), head, sizeof head);
    std::copy(tiff.begin(), tiff.end(), out.begin() + long(sizeof head));
    // Skips the JPEG's own start marker, since head already begins with one.
    std::copy(jpeg.begin() + 2, jpeg.end(), out.begin() + long(sizeof head + tiff.size()));
    return out;
}

std::vector<uint8_t> WithExifChunk(const std::vector<uint8_t>& png,
                                   const std::vector<uint8_t>& tiff, bool afterPicture)
{
    const char* before = afterPicture ? "IEND" : "IDAT";
    // Chunks start after the eight-byte signature, and each one takes 4 length + 4 type + data + 4
    // CRC bytes, so the step is 12 plus the length.
    for (size_t at = 8; at + 8 <= png.size(); at += 12 + bigEndian32(&png[at])) {
        if (std::memcmp(&png[at + 4], before, 4) != 0)
            continue;
        // The new chunk goes right before the matched chunk, which is kept whole after it.
        std::vector<uint8_t> out(png.begin(), png.begin() + long(at));
        const std::vector<uint8_t> chunk = pngChunk("eXIf", tiff);
        out.insert(out.end(), chunk.begin(), chunk.end());
        out.insert(out.end(), png.begin() + long(at), png.end());
        return out;
    }
    throw std::invalid_argument("no IDAT / IEND chunk");
}

effects::FrameBitmap StoredForOrientation(const effects::FrameBitmap& upright, int orientation)
{
    const int w = upright.width(), h = upright.height();
    // Orientations 5 to 8 transpose the scene, so the stored picture's width and height swap.
    const bool sidesSwap = orientation >= 5;
    effects::FrameBitmap stored(sidesSwap ? h : w, sidesSwap ? w : h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Where the stored picture keeps the scene's pixel (x, y).
            int sx = x, sy = y;
            switch (orientation) {
            case 2:
                sx = w - 1 - x;
                break;
            case 3:
                sx = w - 1 - x;
                sy = h - 1 - y;
                break;
            case 4:
                sy = h - 1 - y;
                break;
            case 5:
                sx = y;
                sy = x;
                break;
            case 6:
                // For 6 with w = 4, the scene's top-left (0, 0) is stored at (0, 3), the
                // bottom-left of the stored picture.
                sx = y;
                sy = w - 1 - x;
                break;
            case 7:
                sx = h - 1 - y;
                sy = w - 1 - x;
                break;
            case 8:
                sx = h - 1 - y;
                sy = x;
                break;
            default:
                break;
            }
            stored.setPixel(sx, sy, upright.pixel(x, y));
        }
    return stored;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // trunc replaces any earlier contents; a failed open or write both show in the single check
    // after the write.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace exif_fixtures
