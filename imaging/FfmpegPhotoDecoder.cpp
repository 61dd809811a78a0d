#include "FfmpegPhotoDecoder.h"

#include "FrameToPicture.h"
#include "PhotoFileType.h"
#include "PhotoLimits.h"
#include "ffmpeg/AllocationLimit.h"
#include "ffmpeg/AvError.h"
#include "ffmpeg/AvPtr.h"
#include "ffmpeg/QuietLog.h"

#include <algorithm>
#include <stdexcept>

namespace imaging {
namespace {

AVCodecID codecOf(PhotoType type)
{
    switch (type) {
    case PhotoType::Jpeg:
        return AV_CODEC_ID_MJPEG;
    case PhotoType::Gif:
        return AV_CODEC_ID_GIF;
    case PhotoType::Bitmap:
        return AV_CODEC_ID_BMP;
    case PhotoType::Png:
        return AV_CODEC_ID_PNG;
    case PhotoType::Tiff:
    case PhotoType::None:
        break;
    }
    throw std::logic_error("DecodeWithFfmpeg: no FFmpeg decoder for this photo type");
}

// "<path>: cannot decode <type>: damaged (<FFmpeg's text>)" and the like.
void checkDecoding(int code, const std::string& context)
{
    av::checkFile(code, context, av::ReadStage::Decoding, "not a photo");
}

av::CodecContextPtr openDecoder(PhotoType type, int lowres, const std::string& context)
{
    const AVCodec* codec = avcodec_find_decoder(codecOf(type));
    if (!codec)
        throw std::runtime_error(context + ": the decoder is missing from FFmpeg");
    av::CodecContextPtr ctx(avcodec_alloc_context3(codec));
    if (!ctx)
        throw std::bad_alloc();
    // The decoder refuses larger pictures itself, from the header, before allocating:
    // a second guard behind the header check of LoadPhoto.
    ctx->max_pixels = kMaxPhotoPixels;
    ctx->thread_count = 1;
    if (lowres > 0)
        ctx->lowres = std::min(lowres, int(codec->max_lowres));
    checkDecoding(avcodec_open2(ctx.get(), codec, nullptr), context);
    return ctx;
}

} // namespace

effects::FrameBitmap DecodeWithFfmpeg(const AVPacket& file, PhotoType type, int lowres,
                                      const std::string& path)
{
    av::KeepQuiet();
    av::LimitAllocations();
    const std::string context = path + ": cannot decode " + PhotoTypeName(type);
    av::CodecContextPtr ctx = openDecoder(type, lowres, context);

    // One packet holds the whole file: each of these decoders takes a complete picture
    // (for GIF, the header and the first image) from a single packet.
    checkDecoding(avcodec_send_packet(ctx.get(), &file), context);
    checkDecoding(avcodec_send_packet(ctx.get(), nullptr), context);

    av::FramePtr frame = av::allocFrame();
    if (!frame)
        throw std::bad_alloc();
    const int got = avcodec_receive_frame(ctx.get(), frame.get());
    if (got == AVERROR_EOF || got == AVERROR(EAGAIN))
        throw std::runtime_error(context + ": the file holds no picture");
    checkDecoding(got, context);
    return FrameToPicture(*frame, path);
}

} // namespace imaging
