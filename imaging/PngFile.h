#pragma once

#include "effects/FrameBitmap.h"

#include <string>

namespace imaging {

// Reads a PNG file into a FrameBitmap (colour bytes B, G, R; the fourth byte 0). Throws
// std::runtime_error naming the file and the reason when it cannot be read.
effects::FrameBitmap ReadPng(const std::string& path);

// Writes the three colour bytes of a FrameBitmap as an 8-bit RGB PNG file, replacing the file
// as a whole (base::ReplaceFile).
void WritePng(const effects::FrameBitmap& bitmap, const std::string& path);

} // namespace imaging
