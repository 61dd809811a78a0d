#include "DecoderFrameMemory.h"

#include "effects/PixelMemory.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

#include <cstdint>
#include <new>

namespace imaging {
namespace {

// FFmpeg's own padding of each plane: room for the decoders' and their SIMD code's reads
// past a row's end.
constexpr size_t kPlanePadding = 16 + 64 - 1;

void freePlane(void* bytes, uint8_t* data)
{
    effects::FreePixels(data, reinterpret_cast<uintptr_t>(bytes));
}

// The width the rows are laid out for: the aligned width, widened until each plane's row
// length is a multiple of the alignment the decoder asks for.
bool fillLinesizes(AVCodecContext* context, const AVFrame& frame, int linesize[4], int& height)
{
    int width = frame.width;
    height = frame.height;
    int alignment[AV_NUM_DATA_POINTERS];
    avcodec_align_dimensions2(context, &width, &height, alignment);
    for (;;) {
        if (av_image_fill_linesizes(linesize, AVPixelFormat(frame.format), width) < 0)
            return false;
        bool aligned = true;
        for (int i = 0; i < 4; ++i)
            aligned = aligned && linesize[i] % alignment[i] == 0;
        if (aligned)
            return true;
        width += width & ~(width - 1); // the next multiple of a larger power of two
    }
}

// Plane i of the frame, `bytes` long; false when there is no memory for it.
bool addPlane(AVFrame& frame, int i, size_t bytes)
{
    uint8_t* plane = nullptr;
    try {
        plane = static_cast<uint8_t*>(effects::AllocateZeroedPixels(bytes));
    } catch (const std::bad_alloc&) {
        return false;
    }
    frame.buf[i]
        = av_buffer_create(plane, bytes, freePlane, reinterpret_cast<void*>(uintptr_t(bytes)), 0);
    if (!frame.buf[i]) {
        effects::FreePixels(plane, bytes);
        return false;
    }
    frame.data[i] = plane;
    return true;
}

} // namespace

int DecoderFrameBuffer(AVCodecContext* context, AVFrame* frame, int flags)
{
    const AVPixFmtDescriptor* format = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    if (!(context->codec->capabilities & AV_CODEC_CAP_DR1) || !format
        || (format->flags & AV_PIX_FMT_FLAG_HWACCEL))
        return avcodec_default_get_buffer2(context, frame, flags);
    int linesize[4], height = 0;
    if (!fillLinesizes(context, *frame, linesize, height))
        return AVERROR(EINVAL);
    ptrdiff_t strides[4];
    for (int i = 0; i < 4; ++i)
        strides[i] = linesize[i];
    size_t sizes[4];
    if (av_image_fill_plane_sizes(sizes, AVPixelFormat(frame->format), height, strides) < 0)
        return AVERROR(EINVAL);
    for (int i = 0; i < 4 && sizes[i] > 0; ++i) {
        if (!addPlane(*frame, i, sizes[i] + kPlanePadding)) {
            for (AVBufferRef*& made : frame->buf)
                av_buffer_unref(&made);
            for (uint8_t*& data : frame->data)
                data = nullptr;
            return AVERROR(ENOMEM);
        }
        frame->linesize[i] = linesize[i];
    }
    frame->extended_data = frame->data;
    return 0;
}

} // namespace imaging
