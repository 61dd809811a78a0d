#pragma once

#include "effects/FrameBitmap.h"

#include <cstdint>

namespace imaging {

class TiffFile;

// Reads a CMYK TIFF of 16 bits per sample with interleaved samples (strips or tiles), which
// libtiff's RGBA reader does not take. Colours follow the same naive conversion libtiff
// uses for 8-bit CMYK: R = (1 - C)(1 - K), and so on. Samples after the fourth (alpha,
// spot inks) are ignored.
effects::FrameBitmap ReadTiffCmyk16(const TiffFile& file, uint32_t width, uint32_t height);

} // namespace imaging
