#include "ExifOrientation.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace imaging {
namespace {

constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kShort = 3, kLong = 4;
constexpr size_t kEntrySize = 12;
// Real first directories hold a few dozen entries; more than this is damage, and reading
// them all would only cost time.
constexpr uint16_t kMaxEntries = 1024;

struct ByteOrder {
    bool little;

    uint16_t u16(const uint8_t* p) const
    {
        return little ? uint16_t(p[0] | p[1] << 8) : uint16_t(p[0] << 8 | p[1]);
    }
    uint32_t u32(const uint8_t* p) const
    {
        return little
            ? uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24
            : uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
    }
};

// The orientation held by one directory entry, 0 when it is not a valid one.
int entryOrientation(const ByteOrder& order, const uint8_t* entry)
{
    const uint16_t type = order.u16(entry + 2);
    if (order.u32(entry + 4) != 1 || (type != kShort && type != kLong))
        return 0;
    const uint32_t value = type == kShort ? order.u16(entry + 8) : order.u32(entry + 8);
    return value >= 1 && value <= 8 ? int(value) : 0;
}

} // namespace

int TiffStructureOrientation(const ReadBytesAt& read)
{
    uint8_t header[8];
    if (!read(0, sizeof header, header))
        return 0;
    if (header[0] != header[1] || (header[0] != 'I' && header[0] != 'M'))
        return 0;
    const ByteOrder order{header[0] == 'I'};
    const uint32_t directory = order.u32(header + 4);
    if (order.u16(header + 2) != 42 || directory < sizeof header)
        return 0;
    uint8_t countBytes[2];
    if (!read(directory, sizeof countBytes, countBytes))
        return 0;
    const uint16_t count = std::min(order.u16(countBytes), kMaxEntries);
    std::vector<uint8_t> entries(count * kEntrySize);
    if (!read(uint64_t(directory) + 2, entries.size(), entries.data()))
        return 0;
    for (size_t at = 0; at < entries.size(); at += kEntrySize)
        if (order.u16(&entries[at]) == kOrientationTag)
            return entryOrientation(order, &entries[at]); // the first one counts
    return 0;
}

int TiffStructureOrientation(std::span<const uint8_t> tiff)
{
    return TiffStructureOrientation([tiff](uint64_t offset, size_t count, uint8_t* out) {
        if (offset > tiff.size() || count > tiff.size() - offset)
            return false;
        std::memcpy(out, tiff.data() + offset, count);
        return true;
    });
}

std::string RotationTextOfOrientation(int orientation)
{
    switch (orientation) {
    case 3: // upside down
    case 4: // upside down and mirrored: turning it leaves a left-right mirror
        return "180";
    case 5: // transposed: the top is on the left
    case 6: // the top is on the left
        return "90";
    case 7: // transverse: the top is on the right
    case 8: // the top is on the right
        return "-90";
    default: // 1 upright, 2 mirrored left-right, or no valid value
        return "";
    }
}

std::string ExifRotationText(const std::string& path)
{
    return RotationTextOfOrientation(PhotoFileOrientation(path));
}

} // namespace imaging
