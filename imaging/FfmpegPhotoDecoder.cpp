#include "FfmpegPhotoDecoder.h"

#include "DecoderFrameMemory.h"
#include "FrameToPicture.h"
#include "PhotoFileType.h"
#include "PhotoLimits.h"
#include "ffmpeg/AllocationLimit.h"
#include "ffmpeg/AvError.h"
#include "ffmpeg/AvPtr.h"
#include "ffmpeg/QuietLog.h"

#include "base/FileError.h"

#include <algorithm>
#include <cstring>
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
    case PhotoType::Heif:
    case PhotoType::Webp:
    case PhotoType::None:
        break;
    }
    throw std::logic_error("DecodeWithFfmpeg: no FFmpeg decoder for this photo type");
}

base::FileError::Kind kindOfReason(const std::string& reason)
{
    if (reason.rfind("unsupported", 0) == 0)
        return base::FileError::Kind::Unsupported;
    if (reason.rfind("not a", 0) == 0)
        return base::FileError::Kind::NotOfType;
    if (reason.rfind("out of memory", 0) == 0)
        return base::FileError::Kind::TooLarge;
    return base::FileError::Kind::Damaged;
}

// Decoding errors of one photo: "<path>: cannot decode <type>: damaged (<FFmpeg's text>)"
// and the like.
struct Decoding {
    std::string path;
    std::string what; // "cannot decode JPEG"

    void check(int code) const
    {
        if (code >= 0)
            return;
        const std::string reason = av::plainReason(code, av::ReadStage::Decoding, "not a photo");
        throw base::FileError(kindOfReason(reason), path, what + ": " + reason);
    }
    [[noreturn]] void fail(base::FileError::Kind kind, const std::string& reason) const
    {
        throw base::FileError(kind, path, what + ": " + reason);
    }
};

// Buffers of a JPEG decode start mid grey in every plane (Y, Cb and Cr 128): what a file cut
// short leaves undecoded shows grey, as common viewers show it, instead of the green that
// zero chroma gives.
int greyBuffer(AVCodecContext* ctx, AVFrame* frame, int flags)
{
    const int result = DecoderFrameBuffer(ctx, frame, flags);
    if (result < 0)
        return result;
    for (AVBufferRef* buffer : frame->buf)
        if (buffer)
            std::memset(buffer->data, 128, buffer->size);
    return result;
}

av::CodecContextPtr openDecoder(PhotoType type, int lowres, const Decoding& decoding)
{
    const AVCodec* codec = avcodec_find_decoder(codecOf(type));
    if (!codec)
        decoding.fail(base::FileError::Kind::Unsupported, "the decoder is missing from FFmpeg");
    av::CodecContextPtr ctx(avcodec_alloc_context3(codec));
    if (!ctx)
        throw std::bad_alloc();
    // The decoder refuses larger pictures itself, from the header, before allocating:
    // a second guard behind the header check of LoadPhoto.
    ctx->max_pixels = kMaxPhotoPixels;
    ctx->thread_count = 1;
    ctx->get_buffer2 = type == PhotoType::Jpeg ? greyBuffer : DecoderFrameBuffer;
    if (lowres > 0)
        ctx->lowres = std::min(lowres, int(codec->max_lowres));
    decoding.check(avcodec_open2(ctx.get(), codec, nullptr));
    return ctx;
}

} // namespace

effects::FrameBitmap DecodeWithFfmpeg(const AVPacket& file, PhotoType type, int lowres,
                                      const std::string& path, std::optional<FittedSize> shrink)
{
    av::KeepQuiet();
    av::LimitAllocations();
    const Decoding decoding{path, std::string("cannot decode ") + PhotoTypeName(type)};
    av::CodecContextPtr ctx = openDecoder(type, lowres, decoding);

    // One packet holds the whole file: each of these decoders takes a complete picture
    // (for GIF, the header and the first image) from a single packet.
    decoding.check(avcodec_send_packet(ctx.get(), &file));
    decoding.check(avcodec_send_packet(ctx.get(), nullptr));

    av::FramePtr frame = av::allocFrame();
    if (!frame)
        throw std::bad_alloc();
    const int got = avcodec_receive_frame(ctx.get(), frame.get());
    if (got == AVERROR_EOF || got == AVERROR(EAGAIN))
        decoding.fail(base::FileError::Kind::Damaged, "the file holds no picture");
    decoding.check(got);
    return shrink ? FrameToShrunkPicture(*frame, *shrink, path) : FrameToPicture(*frame, path);
}

} // namespace imaging
