#include "FrameToPicture.h"

#include "AlphaOnWhite.h"

#include "ffmpeg/AvError.h"
#include "ffmpeg/AvPtr.h"

#include <stdexcept>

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

} // namespace

effects::FrameBitmap FrameToPicture(const AVFrame& frame, const std::string& path)
{
    bool fullRange = frame.color_range == AVCOL_RANGE_JPEG;
    const AVPixelFormat format = withoutJpegRange(AVPixelFormat(frame.format), fullRange);
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
    if (!desc || frame.width <= 0 || frame.height <= 0)
        throw std::runtime_error(path + ": the decoder gave no picture");
    const bool alpha = (desc->flags & AV_PIX_FMT_FLAG_ALPHA) != 0;

    // Plain flags keep swscale's fast unscaled converters: the exact ones for RGB, palette
    // and grey input, and for YUV the one that takes each chroma sample for its whole block.
    // Interpolating chroma here costs more than the rest of the load of a 24-megapixel
    // photo, and the photo is scaled down with area averaging afterwards anyway.
    av::SwsPtr sws(sws_getContext(frame.width, frame.height, format, frame.width, frame.height,
                                  alpha ? AV_PIX_FMT_BGRA : AV_PIX_FMT_BGR0, SWS_BILINEAR, nullptr,
                                  nullptr, nullptr));
    if (!sws)
        throw std::runtime_error(path + ": pixel format " + desc->name + " is not supported");
    if (!(desc->flags & AV_PIX_FMT_FLAG_RGB) && desc->nb_components >= 3) {
        // JPEG's colour conversion is BT.601, which is also swscale's default table.
        const int* table = sws_getCoefficients(SWS_CS_ITU601);
        sws_setColorspaceDetails(sws.get(), table, fullRange ? 1 : 0, table, 1, 0, 1 << 16,
                                 1 << 16);
    }

    // swscale's vector converters write whole groups of pixels and need rows padded the way
    // FFmpeg pads them: they write into an FFmpeg frame, never straight into packed rows.
    av::FramePtr converted = av::allocFrame();
    if (!converted)
        throw std::bad_alloc();
    converted->width = frame.width;
    converted->height = frame.height;
    converted->format = alpha ? AV_PIX_FMT_BGRA : AV_PIX_FMT_BGR0;
    av::check(av_frame_get_buffer(converted.get(), 0), path);
    if (sws_scale(sws.get(), frame.data, frame.linesize, 0, frame.height, converted->data,
                  converted->linesize)
        != frame.height)
        throw std::runtime_error(path + ": cannot convert the picture's colours");

    effects::FrameBitmap picture(frame.width, frame.height);
    for (int y = 0; y < frame.height; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(converted->data[0]
                                                           + size_t(y) * converted->linesize[0]);
        if (alpha)
            CompositeOnWhite(in, picture.row(y), size_t(frame.width));
        else
            copyColours(in, picture.row(y), size_t(frame.width));
    }
    return picture;
}

} // namespace imaging
