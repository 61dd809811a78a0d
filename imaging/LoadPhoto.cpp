#include "LoadPhoto.h"

#include "FfmpegPhotoDecoder.h"
#include "OrientPhoto.h"
#include "PhotoFileReader.h"
#include "PhotoFileType.h"
#include "PhotoLimits.h"
#include "PictureHeader.h"
#include "ScaleToFit.h"
#include "TiffPhoto.h"

#include "base/WholeNumber.h"

#include <utility>

namespace imaging {
namespace {

// Side of a reduced decode: FFmpeg rounds up.
int64_t reducedSide(int64_t side, int level)
{
    return (side + (int64_t(1) << level) - 1) >> level;
}

Photo readWithFfmpeg(PhotoType type, const std::string& path, FitTarget target)
{
    av::PacketPtr file = ReadPhotoFile(path);
    const PictureSize size = ReadPictureSize(type, file->data, size_t(file->size), path);
    CheckPictureSize(size.width, size.height, path);

    const int level = type == PhotoType::Jpeg
        ? ReducedDecodeLevel(int(size.width), int(size.height), target)
        : 0;
    effects::FrameBitmap pixels = DecodeWithFfmpeg(*file, type, level, path);
    if (level == 0)
        return Photo(type, std::move(pixels));
    // The full size from the header, if the reduced decode agrees with it.
    int64_t width = size.width, height = size.height;
    if (pixels.width() != reducedSide(width, level)
        || pixels.height() != reducedSide(height, level)) {
        width = int64_t(pixels.width()) << level;
        height = int64_t(pixels.height()) << level;
    }
    return Photo(type, std::move(pixels), int(width), int(height));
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
    for (int level = 3; level > 0; --level)
        if (int64_t(w) >= (int64_t(fitted.width) << level)
            && int64_t(h) >= (int64_t(fitted.height) << level))
            return level;
    return 0;
}

Photo ReadPhoto(const std::string& path, FitTarget target)
{
    const PhotoType type = PhotoTypeOfPath(path);
    if (type == PhotoType::Tiff)
        return Photo(type, ReadTiffPhoto(path));
    return readWithFfmpeg(type, path, target);
}

void LoadPhoto(Photo& holder, const std::string& path, FitTarget target)
{
    holder = ReadPhoto(path, target);
}

} // namespace imaging
