#include "JpegScans.h"

#include <cstring>

namespace imaging {
namespace {

bool isStandalone(uint8_t marker)
{
    return marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8);
}

// The offset of the next 0xff byte from at on, or size (memchr: the compressed data between
// markers is most of a photo file, and a byte loop over it costs more than the check needs).
size_t nextFF(const uint8_t* p, size_t size, size_t at)
{
    if (at >= size)
        return size;
    const void* found = std::memchr(p + at, 0xff, size - at);
    return found ? size_t(static_cast<const uint8_t*>(found) - p) : size;
}

// The offset of the next marker after a scan's entropy-coded data: an 0xff followed by
// neither a stuffed zero nor a restart marker.
size_t skipEntropyCoded(const uint8_t* p, size_t size, size_t at)
{
    while (at + 1 < size) {
        at = nextFF(p, size, at);
        if (at + 1 >= size)
            break;
        if (p[at + 1] != 0 && !(p[at + 1] >= 0xd0 && p[at + 1] <= 0xd7) && p[at + 1] != 0xff)
            return at;
        ++at;
    }
    return size;
}

} // namespace

int64_t CountJpegScans(const uint8_t* p, size_t size)
{
    int64_t scans = 0;
    size_t at = 2;
    while (at + 4 <= size) {
        if (p[at] != 0xff || p[at + 1] == 0xff) { // stray bytes and fill bytes
            ++at;
            continue;
        }
        const uint8_t marker = p[at + 1];
        if (marker == 0xd9)
            break;
        if (isStandalone(marker)) {
            at += 2;
            continue;
        }
        const size_t length = (size_t(p[at + 2]) << 8) | p[at + 3];
        at += 2 + length;
        if (marker == 0xda) {
            ++scans;
            at = skipEntropyCoded(p, size, at);
        }
    }
    return scans;
}

bool JpegEndsEarly(const uint8_t* bytes, size_t size)
{
    size_t lastScan = 0;
    for (size_t at = nextFF(bytes, size, 0); at + 1 < size; at = nextFF(bytes, size, at + 1))
        if (bytes[at + 1] == 0xda)
            lastScan = at;
    if (lastScan == 0)
        return false; // no scan: the decoder refuses the file
    for (size_t at = nextFF(bytes, size, lastScan + 2); at + 1 < size;
         at = nextFF(bytes, size, at + 1))
        if (bytes[at + 1] == 0xd9)
            return false;
    return true;
}

} // namespace imaging
