/*
 * Reads 16-bit CMYK TIFF pictures through libtiff, row by row or tile by tile, into a B, G, R, 0
 * bitmap. ReadTiffCmyk16 checks the sample count and interleaving, then picks readTiles or
 * readStrips by how the file is laid out. Both check libtiff's buffer size against what the pixels
 * need and against kMaxTiffAllocation. Both pass each row of samples to cmykToPicture, which calls
 * ink for each colour. Every failure goes through TiffFile::fail, which throws.
 */
#include "TiffCmyk16.h"

#include "TiffFile.h"

#include <algorithm>
#include <vector>

namespace imaging {
namespace {

uint32_t ink(uint32_t colourant, uint32_t black)
{
    // (65535 - c)(65535 - k) / 65535 brought to 8 bits, rounded.
    const uint64_t light = uint64_t(65535 - colourant) * (65535 - black);
    // Adding half the divisor rounds to nearest: C = K = 0 gives 255, and C or K = 65535 gives 0.
    return uint32_t((light * 255 + 65535ull * 65535 / 2) / (65535ull * 65535));
}

// Converts count pixels of `samples` 16-bit samples each, starting with C, M, Y, K.
void cmykToPicture(const uint16_t* in, int samples, uint32_t* out, uint32_t count)
{
    for (uint32_t x = 0; x < count; ++x, in += samples) {
        const uint32_t k = in[3];
        out[x] = (ink(in[0], k) << 16) | (ink(in[1], k) << 8) | ink(in[2], k);
    }
}

void readStrips(const TiffFile& file, int samples, effects::FrameBitmap& picture)
{
    const tmsize_t rowBytes = TIFFScanlineSize(file.get());
    // The buffer must hold at least width x samples 16-bit values, or cmykToPicture would read
    // past its end.
    if (rowBytes < tmsize_t(picture.width()) * samples * 2 || rowBytes > kMaxTiffAllocation)
        file.fail("the row size is not valid");
    // Half the byte count plus one element holds every byte, even when the count is odd.
    std::vector<uint16_t> row(size_t(rowBytes) / 2 + 1);
    for (int y = 0; y < picture.height(); ++y) {
        if (TIFFReadScanline(file.get(), row.data(), uint32_t(y), 0) < 0)
            file.fail("the picture data is damaged");
        cmykToPicture(row.data(), samples, picture.row(y), uint32_t(picture.width()));
    }
}

void readTiles(const TiffFile& file, int samples, effects::FrameBitmap& picture)
{
    uint32_t tileWidth = 0, tileHeight = 0;
    TIFFGetField(file.get(), TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(file.get(), TIFFTAG_TILELENGTH, &tileHeight);
    if (tileWidth == 0 || tileHeight == 0)
        file.fail("the tile size is missing");
    const tmsize_t tileBytes = TIFFTileSize(file.get());
    if (tileBytes < tmsize_t(tileWidth) * tileHeight * samples * 2
        || tileBytes > kMaxTiffAllocation)
        file.fail("the tile size is not valid");
    std::vector<uint16_t> tile(size_t(tileBytes) / 2 + 1);
    const uint32_t width = uint32_t(picture.width()), height = uint32_t(picture.height());
    for (uint32_t ty = 0; ty < height; ty += tileHeight) {
        for (uint32_t tx = 0; tx < width; tx += tileWidth) {
            if (TIFFReadTile(file.get(), tile.data(), tx, ty, 0, 0) < 0)
                file.fail("the picture data is damaged");
            // Tiles at the right and bottom edges reach past the picture, and only their part
            // inside it is copied. For a picture 1000 wide in 256-wide tiles, the last column of
            // tiles gives 232.
            const uint32_t rows = std::min(tileHeight, height - ty);
            const uint32_t columns = std::min(tileWidth, width - tx);
            for (uint32_t r = 0; r < rows; ++r)
                cmykToPicture(tile.data() + size_t(r) * tileWidth * samples, samples,
                              picture.row(int(ty + r)) + tx, columns);
        }
    }
}

} // namespace

effects::FrameBitmap ReadTiffCmyk16(const TiffFile& file, uint32_t width, uint32_t height)
{
    uint16_t samples = 0, planar = PLANARCONFIG_CONTIG;
    TIFFGetFieldDefaulted(file.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(file.get(), TIFFTAG_PLANARCONFIG, &planar);
    if (samples < 4)
        file.fail("a CMYK picture needs four samples per pixel");
    // cmykToPicture reads C, M, Y and K next to each other, which only contiguous planes provide.
    if (planar != PLANARCONFIG_CONTIG)
        file.fail("16-bit CMYK with separate colour planes is not supported");

    effects::FrameBitmap picture(static_cast<int>(width), static_cast<int>(height));
    if (TIFFIsTiled(file.get()))
        readTiles(file, samples, picture);
    else
        readStrips(file, samples, picture);
    return picture;
}

} // namespace imaging
