#include "TiffPhoto.h"

#include "PhotoLimits.h"
#include "RowShrinker.h"
#include "ShrinkWhileDecoding.h"
#include "TiffCmyk16.h"
#include "TiffFile.h"

#include <algorithm>
#include <vector>

namespace imaging {
namespace {

// Ends libtiff's RGBA reading state whichever way the read ends.
class RgbaReader {
public:
    RgbaReader(const TiffFile& file)
    {
        char message[1024] = {};
        // Stop at the first damaged strip or tile instead of returning a partial picture.
        if (!TIFFRGBAImageBegin(&image_, file.get(), 1, message))
            file.fail(message);
        begun_ = true;
    }
    ~RgbaReader()
    {
        if (begun_)
            TIFFRGBAImageEnd(&image_);
    }
    RgbaReader(const RgbaReader&) = delete;
    RgbaReader& operator=(const RgbaReader&) = delete;

    TIFFRGBAImage* operator->() { return &image_; }
    TIFFRGBAImage* get() { return &image_; }

private:
    TIFFRGBAImage image_ = {};
    bool begun_ = false;
};

bool isCmyk16(TIFF* tif)
{
    uint16_t photometric = 0, bits = 0, inkSet = INKSET_CMYK;
    TIFFGetFieldDefaulted(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_INKSET, &inkSet);
    return photometric == PHOTOMETRIC_SEPARATED && bits == 16 && inkSet == INKSET_CMYK;
}

// libtiff's raster holds premultiplied R, G, B, A bytes; turns count of them into B, G, R, 0
// over a white background.
void rasterToPicture(uint32_t* p, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const uint32_t abgr = p[i];
        const uint32_t white = 255 - (abgr >> 24);
        const uint32_t r = std::min<uint32_t>((abgr & 0xff) + white, 255);
        const uint32_t g = std::min<uint32_t>(((abgr >> 8) & 0xff) + white, 255);
        const uint32_t b = std::min<uint32_t>(((abgr >> 16) & 0xff) + white, 255);
        p[i] = (r << 16) | (g << 8) | b;
    }
}

// Rows read at a time for a shrunk picture: whole strips or tiles, so that none is decoded
// twice, and at least 64 rows, so that libtiff's set-up for a read is spread over many.
uint32_t bandRows(TIFF* tif, uint32_t height)
{
    uint32_t unit = 0;
    if (TIFFIsTiled(tif))
        TIFFGetField(tif, TIFFTAG_TILELENGTH, &unit);
    else
        TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &unit);
    unit = std::clamp<uint32_t>(unit, 1, height);
    const uint32_t units = (64 + unit - 1) / unit;
    return uint32_t(std::min<uint64_t>(height, uint64_t(unit) * units));
}

effects::FrameBitmap readWhole(RgbaReader& reader, const TiffFile& file, uint32_t width,
                               uint32_t height)
{
    effects::FrameBitmap picture(static_cast<int>(width), static_cast<int>(height));
    if (!TIFFRGBAImageGet(reader.get(), picture.data(), width, height))
        file.fail("the picture data is damaged");
    rasterToPicture(picture.data(), size_t(width) * height);
    return picture;
}

// The picture read a band of rows at a time and area averaged to shrunk as it comes: the
// whole picture is never held (48 MB for 12 megapixels).
effects::FrameBitmap readShrunk(RgbaReader& reader, const TiffFile& file, uint32_t width,
                                uint32_t height, FittedSize shrunk)
{
    effects::FrameBitmap picture(shrunk.width, shrunk.height);
    RowShrinker shrinker(int(width), int(height), picture);
    const uint32_t band = bandRows(file.get(), height);
    std::vector<uint32_t> raster(size_t(width) * band);
    for (uint32_t y = 0; y < height; y += band) {
        const uint32_t rows = std::min(band, height - y);
        reader->row_offset = int(y);
        if (!TIFFRGBAImageGet(reader.get(), raster.data(), width, rows))
            file.fail("the picture data is damaged");
        for (uint32_t r = 0; r < rows; ++r) {
            uint32_t* row = raster.data() + size_t(r) * width;
            rasterToPicture(row, width);
            shrinker.addRow(row);
        }
    }
    return picture;
}

// The memory a read takes: the picture, and libtiff's buffer for one strip or tile (one per
// sample when the samples lie in separate planes).
int64_t decodeBytes(TIFF* tif, uint32_t width, uint32_t height)
{
    uint16_t planar = PLANARCONFIG_CONTIG, samples = 1;
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    const int64_t buffer = int64_t(TIFFIsTiled(tif) ? TIFFTileSize64(tif) : TIFFStripSize64(tif));
    return int64_t(width) * height * 4
        + buffer * (planar == PLANARCONFIG_SEPARATE ? std::max<int64_t>(samples, 1) : 1);
}

// The picture size of the first directory, checked against the limits.
void checkSize(const TiffFile& file, const std::string& path, uint32_t& width, uint32_t& height)
{
    TIFFGetField(file.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(file.get(), TIFFTAG_IMAGELENGTH, &height);
    CheckPictureSize(width, height, path);
    CheckDecodeMemory(decodeBytes(file.get(), width, height), width, height, path);
}

} // namespace

void CheckTiffHeader(const std::string& path)
{
    const TiffFile file(path);
    uint32_t width = 0, height = 0;
    checkSize(file, path, width, height);
}

Photo ReadTiffPhoto(const std::string& path, FitTarget target)
{
    TiffFile file(path);
    uint32_t width = 0, height = 0;
    checkSize(file, path, width, height);

    if (isCmyk16(file.get())) // libtiff's RGBA reader takes CMYK at 8 bits only
        return Photo(PhotoType::Tiff, ReadTiffCmyk16(file, width, height));

    RgbaReader reader(file);
    // Ask for the orientation the rows are stored in, so libtiff flips nothing.
    reader->req_orientation = reader->orientation;
    if (!WorthShrinking(width, height, int64_t(width) * height * 4, target))
        return Photo(PhotoType::Tiff, readWhole(reader, file, width, height));
    return Photo(PhotoType::Tiff,
                 readShrunk(reader, file, width, height, ShrunkSize(width, height, target)),
                 int(width), int(height));
}

} // namespace imaging
