#include "FrameToPicture.h"

#include "AlphaOnWhite.h"
#include "RowShrinker.h"
#include "ScaleToFit.h"
#include "WideSampleRows.h"

#include "ffmpeg/AvError.h"
#include "ffmpeg/AvPtr.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace imaging {
namespace {

// The JPEG ("J") pixel formats are full-range YUV; swscale wants the plain format with
// the range given separately (and warns about the J names otherwise).
AVPixelFormat withoutJpegRange(AVPixelFormat format, bool& fullRange)
{
    switch (format) {
    case AV_PIX_FMT_YUVJ420P:
        fullRange = true;
        return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P:
        fullRange = true;
        return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P:
        fullRange = true;
        return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P:
        fullRange = true;
        return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P:
        fullRange = true;
        return AV_PIX_FMT_YUV411P;
    default:
        return format;
    }
}

void copyColours(const uint32_t* __restrict in, uint32_t* __restrict out, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        out[i] = in[i] & 0x00ffffffu;
}

// Each row of a picture in such a format converts by itself: no chroma shared between rows,
// so a strip of rows converted as a picture of its own gives the rows of the whole.
bool rowsConvertAlone(const AVPixFmtDescriptor& desc)
{
    return desc.log2_chroma_h == 0
        && ((desc.flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL)) || desc.nb_components <= 2);
}

// A converter from the frame's format to plain colour for pictures of width x height.
av::SwsPtr converter(const AVPixFmtDescriptor& desc, AVPixelFormat format, bool fullRange,
                     int width, int height, bool alpha, const std::string& path)
{
    // Plain flags keep swscale's fast unscaled converters: the exact ones for RGB, palette
    // and grey input, and for YUV the one that takes each chroma sample for its whole block.
    // Interpolating chroma here costs more than the rest of the load of a 24-megapixel
    // photo, and the photo is scaled down with area averaging afterwards anyway.
    av::SwsPtr sws(sws_getContext(width, height, format, width, height,
                                  alpha ? AV_PIX_FMT_BGRA : AV_PIX_FMT_BGR0, SWS_BILINEAR, nullptr,
                                  nullptr, nullptr));
    if (!sws)
        throw std::runtime_error(path + ": pixel format " + desc.name + " is not supported");
    if (!(desc.flags & AV_PIX_FMT_FLAG_RGB) && desc.nb_components >= 3) {
        // JPEG's colour conversion is BT.601, which is also swscale's default table.
        const int* table = sws_getCoefficients(SWS_CS_ITU601);
        sws_setColorspaceDetails(sws.get(), table, fullRange ? 1 : 0, table, 1, 0, 1 << 16,
                                 1 << 16);
    }
    return sws;
}

// Where the converted rows go: into the picture they make, or, a row at a time through a
// buffer, into a shrinker that area averages them into a smaller picture.
class RowTarget {
public:
    RowTarget(int width, int height, std::optional<FittedSize> shrink)
        : picture_(shrink ? shrink->width : width, shrink ? shrink->height : height)
    {
        if (shrink) {
            shrinker_.emplace(width, height, picture_);
            row_.resize(size_t(width));
        }
    }
    RowTarget(const RowTarget&) = delete;
    RowTarget& operator=(const RowTarget&) = delete;

    // The row to write source row y into, then given back with done().
    uint32_t* row(int y) { return shrinker_ ? row_.data() : picture_.row(y); }
    void done()
    {
        if (shrinker_)
            shrinker_->addRow(row_.data());
    }
    effects::FrameBitmap take() { return std::move(picture_); }

private:
    effects::FrameBitmap picture_;
    std::optional<RowShrinker> shrinker_; // refers to picture_, which does not move until take()
    std::vector<uint32_t> row_;
};

// Converts `rows` rows of the frame from row y into the target, through `strip` (an FFmpeg
// frame of at least that many rows: swscale's vector converters write whole groups of pixels
// and need rows padded the way FFmpeg pads them, never packed rows).
void convertRows(SwsContext* sws, const AVFrame& frame, const AVPixFmtDescriptor& desc, int y,
                 int rows, AVFrame& strip, bool alpha, RowTarget& target, const std::string& path)
{
    const uint8_t* planes[4] = {};
    for (int p = 0; p < 4; ++p) {
        const bool palette = p == 1 && (desc.flags & AV_PIX_FMT_FLAG_PAL);
        planes[p] = frame.data[p] && !palette ? frame.data[p] + ptrdiff_t(y) * frame.linesize[p]
                                              : frame.data[p];
    }
    if (sws_scale(sws, planes, frame.linesize, 0, rows, strip.data, strip.linesize) != rows)
        throw std::runtime_error(path + ": cannot convert the picture's colours");
    for (int r = 0; r < rows; ++r) {
        const auto* in
            = reinterpret_cast<const uint32_t*>(strip.data[0] + size_t(r) * strip.linesize[0]);
        uint32_t* out = target.row(y + r);
        if (alpha)
            CompositeOnWhite(in, out, size_t(frame.width));
        else
            copyColours(in, out, size_t(frame.width));
        target.done();
    }
}

// A frame of 16-bit samples, a row at a time without a converter. Without alpha the rows
// come opaque, which the composite on white leaves as they are, its alpha byte cleared.
void wideFrameToPicture(const AVFrame& frame, AVPixelFormat format, RowTarget& target)
{
    for (int y = 0; y < frame.height; ++y) {
        uint32_t* row = target.row(y);
        WideSampleRow(frame.data[0] + ptrdiff_t(y) * frame.linesize[0], format, frame.width, row);
        CompositeOnWhite(row, row, size_t(frame.width));
        target.done();
    }
}

effects::FrameBitmap convertFrame(const AVFrame& frame, const std::string& path, int stripRows,
                                  std::optional<FittedSize> shrink)
{
    bool fullRange = frame.color_range == AVCOL_RANGE_JPEG;
    const AVPixelFormat format = withoutJpegRange(AVPixelFormat(frame.format), fullRange);
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
    if (!desc || frame.width <= 0 || frame.height <= 0)
        throw std::runtime_error(path + ": the decoder gave no picture");
    if (shrink
        && (shrink->width > frame.width || shrink->height > frame.height || shrink->width <= 0
            || shrink->height <= 0))
        shrink.reset(); // a frame other than the header said: kept whole
    RowTarget target(frame.width, frame.height, shrink);
    const bool alpha = (desc->flags & AV_PIX_FMT_FLAG_ALPHA) != 0;
    if (IsWideSampleFormat(format)) {
        wideFrameToPicture(frame, format, target);
        return target.take();
    }
    const int strip = rowsConvertAlone(*desc) && stripRows > 0 ? std::min(stripRows, frame.height)
                                                               : frame.height;

    av::FramePtr converted = av::allocFrame();
    if (!converted)
        throw std::bad_alloc();
    converted->width = frame.width;
    converted->height = strip;
    converted->format = alpha ? AV_PIX_FMT_BGRA : AV_PIX_FMT_BGR0;
    av::check(av_frame_get_buffer(converted.get(), 0), path);

    const av::SwsPtr whole = converter(*desc, format, fullRange, frame.width, strip, alpha, path);
    const int last = frame.height % strip;
    const int wholeStrips = frame.height - last;
    for (int y = 0; y < wholeStrips; y += strip)
        convertRows(whole.get(), frame, *desc, y, strip, *converted, alpha, target, path);
    if (last > 0) {
        const av::SwsPtr tail = converter(*desc, format, fullRange, frame.width, last, alpha, path);
        convertRows(tail.get(), frame, *desc, wholeStrips, last, *converted, alpha, target, path);
    }
    return target.take();
}

} // namespace

effects::FrameBitmap FrameToPicture(const AVFrame& frame, const std::string& path, int stripRows)
{
    return convertFrame(frame, path, stripRows, std::nullopt);
}

effects::FrameBitmap FrameToShrunkPicture(const AVFrame& frame, FittedSize shrink,
                                          const std::string& path, int stripRows)
{
    return convertFrame(frame, path, stripRows, shrink);
}

} // namespace imaging
