#pragma once

#include "effects/FrameBitmap.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace imaging {

// What the header of a WebP file says, read with libwebp before any pixel is decoded.
struct WebpHeader {
    int64_t width = 0; // of the canvas
    int64_t height = 0;
    bool alpha = false;
    bool animated = false;
};

// Reads the header of a WebP file held in memory. Throws base::FileError "<path>: not a WebP
// file" when it is not a RIFF WEBP file, or "<path>: cannot decode WebP: damaged (...)".
WebpHeader ReadWebpHeader(const uint8_t* bytes, size_t size, const std::string& path);

// Decodes a WebP file held in memory with libwebp straight into the picture, lossy or lossless;
// an animation gives its first frame at that frame's size (as a GIF gives its first image). An
// alpha channel is laid over white. Chroma is taken per 2 x 2 block, without libwebp's
// smoothing upsampler: the picture is shrunk with area averaging afterwards anyway, and the
// block value matches how WebP encoders average chroma (closer to the source, and 3 times as
// fast, on a 12-megapixel photo). Throws base::FileError naming the file and the reason.
effects::FrameBitmap DecodeWebp(const uint8_t* bytes, size_t size, const std::string& path);

} // namespace imaging
