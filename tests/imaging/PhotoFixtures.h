#pragma once

// Photo files made by the tests: FFmpeg's encoders and libtiff write them into a temporary
// folder; small BMP files are laid out byte by byte.

#include "effects/FrameBitmap.h"
#include "ffmpeg/AvPtr.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace photo_fixtures {

using testing_helpers::TempDir;

// The folder of the small photo files kept with the tests.
std::string DataFile(const std::string& name);

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// Appends bytes (a loop: g++ 12 warns wrongly about vector::insert of a short list at -O2).
void Append(std::vector<uint8_t>& to, std::initializer_list<uint8_t> bytes);
std::vector<uint8_t> ReadBytes(const std::string& path);

// A picture with a different colour in every pixel of a small size: blue = x * 7,
// green = y * 11, red = (x + y) * 5 (each modulo 256).
effects::FrameBitmap Distinct(int w, int h);
// A smooth picture that survives JPEG well: gentle gradients in all three colours.
effects::FrameBitmap Smooth(int w, int h);

uint8_t Red(uint32_t p);
uint8_t Green(uint32_t p);
uint8_t Blue(uint32_t p);

// The largest difference of any colour byte between two pictures of one size, and the
// mean absolute difference over all colour bytes.
int MaxDifference(const effects::FrameBitmap& a, const effects::FrameBitmap& b);
double MeanDifference(const effects::FrameBitmap& a, const effects::FrameBitmap& b);

// An FFmpeg frame of the given format, its pixels written by fill(frame).
av::FramePtr MakeFrame(int w, int h, AVPixelFormat format);
// The picture converted by swscale (used for the lossy JPEG fixtures only).
av::FramePtr FrameFromPicture(const effects::FrameBitmap& picture, AVPixelFormat format);
// Encodes one frame with an FFmpeg image encoder and writes the packet as the file.
void EncodeToFile(const AVFrame& frame, AVCodecID codec, const std::string& path,
                  int jpegQuality = 2);

// A BMP file with a BITMAPINFOHEADER. pixelData is the stored pixel array (rows bottom
// up unless height < 0, each padded to 4 bytes, or RLE data); palette entries 0x00RRGGBB.
std::vector<uint8_t> BmpFile(int width, int height, int bits, int compression,
                             const std::vector<uint32_t>& palette,
                             const std::vector<uint8_t>& pixelData);
// The pixel array of palette indices at 1, 4 or 8 bits, bottom row first, rows padded.
std::vector<uint8_t> PackIndices(const std::vector<std::vector<int>>& rowsTopDown, int bits);

// How a TIFF fixture is stored.
struct TiffLayout {
    uint16_t compression = 1; // COMPRESSION_NONE
    bool tiled = false;
    uint16_t bits = 8;
    uint16_t photometric = 2; // PHOTOMETRIC_RGB
    bool alpha = false; // an unassociated alpha sample after the colours
    uint16_t orientation = 1; // ORIENTATION_TOPLEFT
    uint16_t planar = 1; // PLANARCONFIG_CONTIG
};

// The colour map of palette TIFF fixtures.
constexpr uint32_t kTiffPalette[4] = {0xff0000, 0x00ff00, 0x0000ff, 0xffffff};

// Writes picture as a TIFF. RGB and YCbCr (with JPEG compression) take the colours, alpha
// from alphaOf when asked; MINISBLACK and MINISWHITE take the green byte as grey (1-bit:
// set where green >= 128); SEPARATED writes C = 255 - R, M = 255 - G, Y = 255 - B, K = 0;
// PALETTE stores the index of each pixel's colour in kTiffPalette. 16-bit samples are the
// byte times 257.
void WriteTiff(const std::string& path, const effects::FrameBitmap& picture,
               const TiffLayout& layout, const std::function<uint8_t(int, int)>& alphaOf = {});

// Counts this process's open file descriptors.
int OpenDescriptorCount();

} // namespace photo_fixtures
