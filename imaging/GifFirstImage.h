#pragma once

#include "PictureHeader.h"

#include <cstddef>
#include <cstdint>

namespace imaging {

// Makes a GIF held in memory show its first image alone: the logical screen takes the first
// image's size and the image moves to its top-left corner, so that FFmpeg's decoder, which
// draws on a frame of the screen's size, allocates no more than the image needs (a 35-byte
// file may declare a 65535 x 65535 screen around a 1 x 1 image). Returns the image's size;
// when no image descriptor is found, nothing is changed and the screen's size is returned
// (the decoder then finds no picture). bytes holds at least the 13-byte screen descriptor.
PictureSize CropGifToFirstImage(uint8_t* bytes, size_t size, PictureSize screen);

} // namespace imaging
