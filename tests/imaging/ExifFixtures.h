#pragma once

// EXIF data written by the tests: a TIFF structure holding an orientation, put into the bytes
// of a JPEG (APP1 segment) or a PNG (eXIf chunk), and pictures stored as a camera stores them
// for each orientation. Plain bytes, no codec, for every test folder that needs them.

#include "effects/FrameBitmap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace exif_fixtures {

// A TIFF structure ("II" when littleEndian, else "MM") whose first directory holds two
// text entries, the orientation (tag 0x0112, one SHORT) and one more entry after it, then a
// next-directory offset of 0.
std::vector<uint8_t> ExifBlock(bool littleEndian, uint16_t orientation);

// The JPEG bytes with an APP1 segment "Exif\0\0" + tiff right after the start marker.
std::vector<uint8_t> WithExifSegment(const std::vector<uint8_t>& jpeg,
                                     const std::vector<uint8_t>& tiff);

// The PNG bytes with an eXIf chunk holding tiff just before the first IDAT chunk, or just
// before IEND when afterPicture.
std::vector<uint8_t> WithExifChunk(const std::vector<uint8_t>& png,
                                   const std::vector<uint8_t>& tiff, bool afterPicture = false);

// The picture a camera stores for a scene that looks like upright when its EXIF orientation
// (1 ... 8) says how to show it: for 6 the scene turned anticlockwise, for 2 mirrored, ...
effects::FrameBitmap StoredForOrientation(const effects::FrameBitmap& upright, int orientation);

std::vector<uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace exif_fixtures
