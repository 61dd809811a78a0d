#include "LoadPhoto.h"

#include "FfmpegPhotoDecoder.h"
#include "GifFirstImage.h"
#include "JpegScans.h"
#include "JpegShrinkDecoder.h"
#include "LibraryPhotos.h"
#include "OrientPhoto.h"
#include "PhotoFileReader.h"
#include "PhotoFileType.h"
#include "PhotoLimits.h"
#include "PictureHeader.h"
#include "ScaleToFit.h"
#include "ShrinkWhileDecoding.h"
#include "TiffPhoto.h"

#include "base/FileError.h"
#include "base/WholeNumber.h"

#include <algorithm>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>

namespace imaging {
namespace {

// The pieces a photo file is checked in: small enough to stay in the processor's cache.
constexpr size_t kCheckPieceBytes = 256 * 1024;

// Side of a reduced decode: FFmpeg rounds up.
int64_t reducedSide(int64_t side, int level)
{
    return (side + (int64_t(1) << level) - 1) >> level;
}

// The memory a decode at 1/2^level of the picture takes, every copy included.
int64_t decodeBytes(const PictureSize& size, int level, int64_t fileBytes)
{
    const int64_t pixels = reducedSide(size.width, level) * reducedSide(size.height, level);
    int64_t bytes = fileBytes + pixels * (size.bytesPerPixel + kConversionBytesPerPixel);
    if (size.progressive) // every coefficient of the full-size picture, 2 bytes each
        bytes += size.width * size.height * size.components * 2;
    return bytes;
}

// The fitting's reduced-decode level, or a smaller decode still when that one would take
// more memory than a photo may.
int jpegLevel(const PictureSize& size, FitTarget target, int64_t fileBytes)
{
    int level = ReducedDecodeLevel(int(size.width), int(size.height), target);
    while (level < 3 && decodeBytes(size, level, fileBytes) > kPhotoMemoryBudget)
        ++level;
    return level;
}

// Whether a JPEG has more scans than the work its decode may take allows.
bool tooManyScans(int64_t scans, const PictureSize& size)
{
    return scans > kMaxJpegScans || scans * size.width * size.height > kMaxJpegScanPixels;
}

// The scan count of a JPEG checked against the limits of the work its decode may take.
void checkJpegScans(int64_t scans, const PictureSize& size, const std::string& path)
{
    if (!tooManyScans(scans, size))
        return;
    const std::string refused = "cannot decode JPEG: damaged (" + std::to_string(scans);
    constexpr auto damaged = base::FileError::Kind::Damaged;
    if (scans > kMaxJpegScans)
        throw base::FileError(damaged, path,
                              refused + " scans, more than " + std::to_string(kMaxJpegScans) + ")");
    if (scans * size.width * size.height > kMaxJpegScanPixels)
        throw base::FileError(damaged, path,
                              refused + " scans of " + std::to_string(size.width) + " x "
                                  + std::to_string(size.height) + " pixels, too many to decode)");
}

// Checks a picture's size from its header against the limits and gives the reduced-decode
// level its decode is to take.
int checkHeader(PhotoType type, const PictureSize& found, int64_t fileBytes, FitTarget target,
                const std::string& path)
{
    CheckPictureSize(found.width, found.height, path);
    const int level = type == PhotoType::Jpeg ? jpegLevel(found, target, fileBytes) : 0;
    CheckDecodeMemory(decodeBytes(found, level, fileBytes), found.width, found.height, path);
    return level;
}

// A photo file read whole, its header checked against the limits, and the reduced-decode
// level its decode is to take.
struct CheckedFile {
    av::PacketPtr file;
    PictureSize size;
    int level = 0;
};

CheckedFile readAndCheck(PhotoType type, const std::string& path, FitTarget target)
{
    CheckedFile c{ReadPhotoFile(path), {}, 0};
    const AVPacket& file = *c.file;
    c.size = ReadPictureSize(type, file.data, size_t(file.size), path);
    if (type == PhotoType::Gif)
        c.size = CropGifToFirstImage(file.data, size_t(file.size), c.size);
    c.level = checkHeader(type, c.size, file.size, target, path);
    if (type == PhotoType::Jpeg)
        checkJpegScans(CountJpegScans(file.data, size_t(file.size)), c.size, path);
    return c;
}

// The picture size from the header in the file's first piece; nothing when the header is not
// in it and the file goes on beyond it (the file is then read whole).
std::optional<PictureSize> firstPieceHeader(PhotoType type, std::span<const uint8_t> first,
                                            int64_t fileBytes, const std::string& path)
{
    try {
        return ReadPictureSize(type, first.data(), first.size(), path);
    } catch (const base::FileError&) {
        if (int64_t(first.size()) >= fileBytes)
            throw;
        return std::nullopt;
    }
}

// Counts a JPEG's scans over its pieces from the first on and refuses the file when they are
// too many for its size.
void checkScansInPieces(PhotoFilePieces& file, std::span<const uint8_t> first,
                        const PictureSize& size, const std::string& path)
{
    JpegScanCounter scans;
    for (std::span<const uint8_t> piece = first; !piece.empty(); piece = file.next())
        scans.feed(piece.data(), piece.size());
    checkJpegScans(scans.scans(), size, path);
}

// The checks of readAndCheck made on the file read a piece at a time: the header from the
// first piece (or from the whole file, where it lies beyond), a JPEG's scans from them all.
void checkInPieces(PhotoType type, const std::string& path)
{
    PhotoFilePieces file(path, kCheckPieceBytes);
    const std::span<const uint8_t> first = file.next();
    const std::optional<PictureSize> size = firstPieceHeader(type, first, file.fileBytes(), path);
    if (!size) {
        readAndCheck(type, path, {});
        return;
    }
    checkHeader(type, *size, file.fileBytes(), {}, path);
    if (type == PhotoType::Jpeg)
        checkScansInPieces(file, first, *size, path);
}

PhotoType photoTypeOf(const std::string& path)
{
    try {
        return PhotoTypeOfPath(path);
    } catch (const std::runtime_error& e) {
        throw base::FileError(base::FileError::Kind::UnknownType, path, e.what());
    }
}

FittedSize shrunkSize(const PictureSize& size, FitTarget target)
{
    return ShrunkSize(size.width, size.height, target);
}

// A JPEG is worth shrinking when WorthShrinking says so of its whole decode. libjpeg's strips
// then cost less than FFmpeg's whole decode and its copy to B, G, R, 0 (a 12-megapixel photo
// for a 1080p frame: 0.8 s and 70 MB against 1.5 s and 205 MB).
bool worthShrinking(const PictureSize& size, FitTarget target, int64_t fileBytes)
{
    return WorthShrinking(size.width, size.height, decodeBytes(size, 0, fileBytes), target);
}

// Whether a JPEG to be fitted to the target goes to libjpeg's strip decode: at a reduced
// decode level, or when it is worth shrinking without one.
bool takesStripDecode(const PictureSize& size, int level, FitTarget target, int64_t fileBytes)
{
    return level > 0 || worthShrinking(size, target, fileBytes);
}

// The memory of libjpeg's strip decode: the shrunk picture, one piece of the file and a
// progressive file's coefficients. Four components (CMYK, YCCK) go to FFmpeg's decode instead.
std::optional<int64_t> stripDecodeBytes(const PictureSize& size, int level, FitTarget target,
                                        int64_t fileBytes)
{
    if (size.components == 4 || !takesStripDecode(size, level, target, fileBytes))
        return std::nullopt;
    const FittedSize shrunk = shrunkSize(size, target);
    int64_t bytes = int64_t(shrunk.width) * shrunk.height * 4 + int64_t(kCheckPieceBytes);
    if (size.progressive)
        bytes += size.width * size.height * size.components * 2;
    return bytes;
}

struct Decoded {
    effects::FrameBitmap pixels;
    bool lowres = false; // FFmpeg's decode at 1/2^level
    bool shrunk = false; // smaller than the photo: libjpeg's strip decode or FFmpeg's lowres
};

// A large JPEG to be fitted is decoded by libjpeg in strips and shrunk as it comes, which
// gives the fitted picture of a full decode; one libjpeg does not take goes through FFmpeg's
// reduced decode at 1/2^level. Everything else is decoded whole by FFmpeg; a PNG or BMP worth
// shrinking is then shrunk as its rows are converted to plain colour, as a JPEG's strips are.
Decoded decodePixels(const AVPacket& file, const CheckedFile& checked, PhotoType type,
                     FitTarget target, const std::string& path)
{
    if (type == PhotoType::Jpeg
        && takesStripDecode(checked.size, checked.level, target, file.size)) {
        const FittedSize shrunk = shrunkSize(checked.size, target);
        if (std::optional<effects::FrameBitmap> pixels
            = DecodeJpegShrunk(file.data, size_t(file.size), shrunk.width, shrunk.height))
            return {std::move(*pixels), false, true};
    }
    if ((type == PhotoType::Png || type == PhotoType::Bitmap)
        && worthShrinking(checked.size, target, file.size)) {
        const FittedSize shrunk = shrunkSize(checked.size, target);
        effects::FrameBitmap pixels = DecodeWithFfmpeg(file, type, 0, path, shrunk);
        const bool applied = pixels.width() == shrunk.width && pixels.height() == shrunk.height;
        return {std::move(pixels), false, applied};
    }
    const bool lowres = checked.level > 0;
    return {DecodeWithFfmpeg(file, type, checked.level, path), lowres, lowres};
}

// The checks readAndCheck makes on a whole file (scans counted, the end looked for) made on the
// pieces a strip decode reads as it reads them: the file is read once, not once more for the
// checks. The decode stops at the first piece whose scans are more than the picture's decode
// may take, before libjpeg works on them.
class PieceChecks final : public PieceWatcher {
public:
    explicit PieceChecks(const PictureSize& size)
        : size_(size)
    {
    }

    bool stopBefore(std::span<const uint8_t> piece) override
    {
        feed(piece);
        return tooManyScans(scans_.scans(), size_);
    }
    void feed(std::span<const uint8_t> piece)
    {
        scans_.feed(piece.data(), piece.size());
        end_.feed(piece.data(), piece.size());
    }
    int64_t scans() const { return scans_.scans(); }
    bool endsEarly() const { return end_.endsEarly(); }

private:
    PictureSize size_;
    JpegScanCounter scans_;
    JpegEndCheck end_;
};

// A JPEG to be shrunk while decoded, read a piece at a time and never held whole: decoded by
// libjpeg in strips while the pieces are checked as readAndCheck checks the whole file (the
// pieces after the end of the image, if any, are checked after the decode). Too many scans are
// refused with readAndCheck's message, whatever the decode made of them. Nothing when the
// photo takes the whole-file path instead: its header lies beyond the first piece, no
// shrinking applies or libjpeg does not take it.
std::optional<Photo> readJpegInPieces(const std::string& path, FitTarget target)
{
    PhotoFilePieces file(path, kCheckPieceBytes);
    const std::span<const uint8_t> first = file.next();
    const std::optional<PictureSize> size
        = firstPieceHeader(PhotoType::Jpeg, first, file.fileBytes(), path);
    if (!size)
        return std::nullopt;
    const int level = checkHeader(PhotoType::Jpeg, *size, file.fileBytes(), target, path);
    if (!takesStripDecode(*size, level, target, file.fileBytes()))
        return std::nullopt;
    const FittedSize shrunk = shrunkSize(*size, target);
    PieceChecks checks(*size);
    std::optional<effects::FrameBitmap> pixels
        = DecodeJpegShrunk(file, shrunk.width, shrunk.height, &checks);
    for (std::span<const uint8_t> rest = file.next(); !rest.empty(); rest = file.next())
        checks.feed(rest);
    checkJpegScans(checks.scans(), *size, path);
    if (!pixels)
        return std::nullopt;
    Photo photo(PhotoType::Jpeg, std::move(*pixels), int(size->width), int(size->height));
    photo.setIncomplete(checks.endsEarly());
    return photo;
}

Photo readWithFfmpeg(PhotoType type, const std::string& path, FitTarget target)
{
    if (type == PhotoType::Jpeg && target.width > 0 && target.height > 0)
        if (std::optional<Photo> photo = readJpegInPieces(path, target))
            return std::move(*photo);
    const CheckedFile checked = readAndCheck(type, path, target);
    const AVPacket* file = checked.file.get();
    const PictureSize& size = checked.size;
    const int level = checked.level;
    Decoded decoded = decodePixels(*file, checked, type, target, path);
    effects::FrameBitmap& pixels = decoded.pixels;
    const bool incomplete
        = type == PhotoType::Jpeg && JpegEndsEarly(file->data, size_t(file->size));
    if (!decoded.shrunk) {
        Photo photo(type, std::move(pixels));
        photo.setIncomplete(incomplete);
        return photo;
    }
    // The full size from the header, if FFmpeg's reduced decode agrees with it.
    int64_t width = size.width, height = size.height;
    if (decoded.lowres
        && (pixels.width() != reducedSide(width, level)
            || pixels.height() != reducedSide(height, level))) {
        width = int64_t(pixels.width()) << level;
        height = int64_t(pixels.height()) << level;
    }
    Photo photo(type, std::move(pixels), int(width), int(height));
    photo.setIncomplete(incomplete);
    return photo;
}

} // namespace

FitTarget FitTargetFor(int W, int H, const std::string& rotationText)
{
    const std::optional<int32_t> degrees = base::WholeNumberOf(rotationText);
    if (degrees && QuarterTurnsFor(*degrees) % 2 == 1)
        return {H, W};
    return {W, H};
}

int ReducedDecodeLevel(int w, int h, FitTarget target)
{
    if (target.width <= 0 || target.height <= 0 || w <= 0 || h <= 0)
        return 0;
    const FittedSize fitted = FitSize(w, h, target.width, target.height);
    // The reduced picture stays at least twice the fitted size: area averaging from there
    // gives the same fitted picture as from a full decode to within rounding, whereas a
    // reduced picture of about the fitted size carries the reduced decode's own blur.
    for (int level = 3; level > 0; --level)
        if (int64_t(w) >= (int64_t(fitted.width) << (level + 1))
            && int64_t(h) >= (int64_t(fitted.height) << (level + 1)))
            return level;
    return 0;
}

void CheckPhotoFile(const std::string& path)
{
    const PhotoType type = photoTypeOf(path);
    if (type == PhotoType::Tiff)
        CheckTiffHeader(path);
    else if (IsLibraryPhoto(type))
        CheckLibraryPhoto(type, path);
    else if (type == PhotoType::Gif)
        readAndCheck(type, path, {}); // the first image's size needs the whole file
    else
        checkInPieces(type, path);
}

int64_t PhotoDecodeMemory(const std::string& path, FitTarget target)
{
    try {
        if (PhotoTypeOfPath(path) != PhotoType::Jpeg)
            return kPhotoMemoryBudget;
        PhotoFilePieces file(path, kCheckPieceBytes);
        const int64_t fileBytes = file.fileBytes();
        const std::optional<PictureSize> size
            = firstPieceHeader(PhotoType::Jpeg, file.next(), fileBytes, path);
        if (!size)
            return kPhotoMemoryBudget;
        const int level = jpegLevel(*size, target, fileBytes);
        return stripDecodeBytes(*size, level, target, fileBytes)
            .value_or(decodeBytes(*size, level, fileBytes));
    } catch (const std::exception&) {
        return kPhotoMemoryBudget; // the load itself says what is wrong
    }
}

Photo ReadPhoto(const std::string& path, FitTarget target)
{
    const PhotoType type = photoTypeOf(path);
    if (type == PhotoType::Tiff)
        return ReadTiffPhoto(path, target);
    if (IsLibraryPhoto(type))
        return ReadLibraryPhoto(type, path, target.width, target.height);
    return readWithFfmpeg(type, path, target);
}

void LoadPhoto(Photo& holder, const std::string& path, FitTarget target)
{
    holder = ReadPhoto(path, target);
}

} // namespace imaging
