#pragma once

#include "Photo.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace imaging {

struct PictureSize {
    int64_t width = 0;
    int64_t height = 0;
    // What the decoder's frame takes per pixel at most (a 16-bit PNG 8, a 24-bit BMP 3), and
    // for a JPEG its colour components and whether it is progressive (its decoder then keeps
    // every coefficient of the full-size picture, whatever the reduced size).
    int bytesPerPixel = 4;
    int components = 3;
    bool progressive = false;
};

// Reads the picture size from the header of a JPEG, GIF, BMP or PNG file held in memory,
// before any decoder sees it, so that absurd sizes are refused before anything is allocated
// and a file that is not of the type its extension claims gets a plain message. Throws
// "<path>: not a <type> file" when the file does not start as its type requires, and
// "<path>: no picture size in the <type> header" when the header ends early. For a GIF this
// is the logical screen, the area its first image is drawn on (see CropGifToFirstImage).
PictureSize ReadPictureSize(PhotoType type, const uint8_t* bytes, size_t size,
                            const std::string& path);

} // namespace imaging
