#pragma once

#include "PhotoFileReader.h"

#include "effects/FrameBitmap.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace imaging {

// Decodes a JPEG held whole in memory at its full size with libjpeg, a strip of rows at a
// time, and area averages the rows as they come into a width x height picture (no larger
// than the photo on either side): the result is what a full decode scaled with
// HalftoneStretch gives, with the memory of a few rows instead of the whole picture (a
// progressive file also keeps its coefficients). Chroma takes each sample for its whole
// block, as the full decode does.
// Only Y'CbCr, RGB and grey pictures: for others (CMYK, YCCK), or when libjpeg gives up on
// the file, it returns nothing, and the caller decodes with FFmpeg, whose errors it reports.
// A file cut short decodes as far as it goes; what it lacks is mid grey.
std::optional<effects::FrameBitmap> DecodeJpegShrunk(const uint8_t* data, size_t size, int width,
                                                     int height);

// Sees the pieces of a file as a decode reads them, each once and in their order, before the
// decoder takes them.
class PieceWatcher {
public:
    virtual ~PieceWatcher() = default;
    // True when the decode is to go no further: the decoder is given the end of the image
    // instead of the piece, as for a file that ends there.
    virtual bool stopBefore(std::span<const uint8_t> piece) = 0;
};

// The same for the JPEG read a piece at a time from its first byte on: the file is never held
// whole. A failure to read it throws base::FileError. The watcher, if given, sees every piece
// the decode reads (not those after the end of the image, if any).
std::optional<effects::FrameBitmap> DecodeJpegShrunk(PhotoFilePieces& file, int width, int height,
                                                     PieceWatcher* watcher = nullptr);

} // namespace imaging
