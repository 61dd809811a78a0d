#include "GifFirstImage.h"

namespace imaging {
namespace {

uint32_t littleEndian16(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
}

void putLittleEndian16(uint8_t* p, uint32_t value)
{
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
}

// Bytes of a colour table announced by a packed field whose top bit says it is present.
size_t colourTableBytes(uint8_t packed)
{
    return (packed & 0x80) ? 3 * (size_t(2) << (packed & 0x07)) : 0;
}

// The offset of the first image descriptor, after the screen descriptor, its colour table and
// any extension blocks; 0 when the file ends (or its trailer comes) first.
size_t firstImageAt(const uint8_t* p, size_t size)
{
    size_t at = 13 + colourTableBytes(p[10]);
    while (at < size) {
        if (p[at] == 0x2c)
            return at + 10 <= size ? at : 0;
        if (p[at] != 0x21 || at + 2 > size)
            return 0;
        at += 2; // introducer and label, then sub-blocks up to an empty one
        while (at < size && p[at] != 0)
            at += size_t(p[at]) + 1;
        ++at;
    }
    return 0;
}

} // namespace

PictureSize CropGifToFirstImage(uint8_t* bytes, size_t size, PictureSize screen)
{
    const size_t at = firstImageAt(bytes, size);
    if (at == 0)
        return screen;
    PictureSize image = screen;
    image.width = littleEndian16(bytes + at + 5);
    image.height = littleEndian16(bytes + at + 7);
    putLittleEndian16(bytes + 6, uint32_t(image.width));
    putLittleEndian16(bytes + 8, uint32_t(image.height));
    putLittleEndian16(bytes + at + 1, 0);
    putLittleEndian16(bytes + at + 3, 0);
    return image;
}

} // namespace imaging
