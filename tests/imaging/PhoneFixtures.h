#pragma once

// HEIF (HEIC) and WebP files written by the tests with the libraries' own encoders: libheif's
// HEVC encoder, which records an orientation as rotation and mirror properties, and libwebp,
// whose muxer adds an EXIF chunk.

#include "effects/FrameBitmap.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace phone_fixtures {

using AlphaOf = std::function<uint8_t(int x, int y)>;

struct HeicOptions {
    int orientation = 1; // 1 ... 8, written as irot / imir properties
    std::vector<uint8_t> exif = {}; // a TIFF structure for an Exif item, none when empty
    AlphaOf alpha = {}; // an alpha plane, none when empty
    int quality = 92;
    const char* chroma = "444"; // or "420", "422": what phones write
    int bitDepth = 8; // or 10: each 8-bit sample v written as v * 4 + v / 64
    bool premultiplied = false; // the colour samples are taken as weighted by alpha already
};

// Writes picture as a HEIC file (by default 4:4:4 chroma, so that small pictures keep their
// colours).
void WriteHeic(const std::string& path, const effects::FrameBitmap& picture,
               const HeicOptions& options = {});

// libheif's own decode of the file, its rotation and mirroring applied: what HEIF viewers
// show.
effects::FrameBitmap ShownByLibheif(const std::string& path);

// libheif's own decode of the file as it is stored, to 8-bit interleaved R G B (A) bytes: B G
// R A pixels, alpha 0 where the file has none.
effects::FrameBitmap DecodedByLibheif(const std::string& path);

struct WebpOptions {
    bool lossless = false;
    std::vector<uint8_t> exif = {}; // a TIFF structure for an EXIF chunk, none when empty
    AlphaOf alpha = {};
};

void WriteWebp(const std::string& path, const effects::FrameBitmap& picture,
               const WebpOptions& options = {});

// An animated WebP file, one lossless frame for each picture (all of one size).
void WriteAnimatedWebp(const std::string& path, const std::vector<effects::FrameBitmap>& frames);

} // namespace phone_fixtures
