#include "FrameToPicture.h"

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
    case AV_PIX_FMT_YUVJ420P: fullRange = true; return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P: fullRange = true; return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P: fullRange = true; return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P: fullRange = true; return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P: fullRange = true; return AV_PIX_FMT_YUV411P;
    default: return format;
    }
}

void clearFourthByte(uint32_t* pixels, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        pixels[i] &= 0x00ffffffu;
}

} // namespace

void CompositeOnWhite(uint32_t* pixels, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = pixels[i];
        const uint32_t a = p >> 24;
        if (a == 255) {
            pixels[i] = p & 0x00ffffffu;
            continue;
        }
        const uint32_t white = 255 * (255 - a);
        const uint32_t b = ((p & 0xff) * a + white + 127) / 255;
        const uint32_t g = (((p >> 8) & 0xff) * a + white + 127) / 255;
        const uint32_t r = (((p >> 16) & 0xff) * a + white + 127) / 255;
        pixels[i] = (r << 16) | (g << 8) | b;
    }
}

effects::FrameBitmap FrameToPicture(const AVFrame& frame, const std::string& path)
{
    bool fullRange = frame.color_range == AVCOL_RANGE_JPEG;
    const AVPixelFormat format = withoutJpegRange(AVPixelFormat(frame.format), fullRange);
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
    if (!desc || frame.width <= 0 || frame.height <= 0)
        throw std::runtime_error(path + ": the decoder gave no picture");
    const bool alpha = (desc->flags & AV_PIX_FMT_FLAG_ALPHA) != 0;

    av::SwsPtr sws(sws_getContext(frame.width, frame.height, format, frame.width, frame.height,
                                  alpha ? AV_PIX_FMT_BGRA : AV_PIX_FMT_BGR0,
                                  SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT,
                                  nullptr, nullptr, nullptr));
    if (!sws)
        throw std::runtime_error(path + ": pixel format " + desc->name + " is not supported");
    if (!(desc->flags & AV_PIX_FMT_FLAG_RGB) && desc->nb_components >= 3) {
        // JPEG's colour conversion is BT.601, which is also swscale's default table.
        const int* table = sws_getCoefficients(SWS_CS_ITU601);
        sws_setColorspaceDetails(sws.get(), table, fullRange ? 1 : 0, table, 1, 0, 1 << 16,
                                 1 << 16);
    }

    effects::FrameBitmap picture(frame.width, frame.height);
    uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(picture.data()), nullptr, nullptr, nullptr};
    int dstStride[4] = {frame.width * 4, 0, 0, 0};
    if (sws_scale(sws.get(), frame.data, frame.linesize, 0, frame.height, dst, dstStride)
        != frame.height)
        throw std::runtime_error(path + ": cannot convert the picture's colours");

    const size_t count = size_t(frame.width) * size_t(frame.height);
    if (alpha)
        CompositeOnWhite(picture.data(), count);
    else
        clearFourthByte(picture.data(), count);
    return picture;
}

} // namespace imaging
