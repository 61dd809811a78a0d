/*
 * Decodes and encodes PNG files through libavcodec's PNG codec. ReadPng loads the whole file and
 * has checkPngHeader refuse it unless it starts with the PNG signature and an IHDR chunk with a
 * size that is neither zero nor too large. It then sends the bytes as one packet, takes one frame
 * and converts that frame with swscale to the bitmap's B, G, R, 0 layout. WritePng unpacks each
 * pixel into an RGB24 frame, encodes it as one packet and hands the bytes to
 * base::ReplaceFileContent.
 */
#include "PngFile.h"

#include "base/ReplaceFile.h"
#include "ffmpeg/AvError.h"
#include "ffmpeg/AvPtr.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

extern "C" {
#include <libavutil/imgutils.h>
}

namespace imaging {
namespace {

// Pictures beyond this many pixels are refused before anything is allocated for them.
constexpr int64_t kMaxPixels = 200'000'000;

std::vector<uint8_t> readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path + ": cannot open file: " + std::strerror(errno));
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Reads four bytes most significant first, as PNG stores its numbers: 00 00 01 00 gives 256.
uint32_t bigEndian32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void checkPngHeader(const std::vector<uint8_t>& bytes, const std::string& path)
{
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 33 bytes are the 8-byte signature plus the 25-byte IHDR chunk that must follow it
    // (length, type, 13 data bytes, CRC). The type sits at offset 12, and width and height at 16
    // and 20.
    if (bytes.size() < 33 || std::memcmp(bytes.data(), signature, 8) != 0
        || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        throw std::runtime_error(path + ": not a PNG file");
    int64_t w = bigEndian32(bytes.data() + 16), h = bigEndian32(bytes.data() + 20);
    // The sides are held in 64 bits, so the product cannot wrap. The limit itself is allowed:
    // 20000 x 10000 passes and 20001 x 10000 is refused.
    if (w <= 0 || h <= 0 || w * h > kMaxPixels)
        throw std::runtime_error(path + ": picture size " + std::to_string(w) + " x "
                                 + std::to_string(h) + " is not supported");
}

} // namespace

effects::FrameBitmap ReadPng(const std::string& path)
{
    std::vector<uint8_t> bytes = readWholeFile(path);
    checkPngHeader(bytes, path);

    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_PNG);
    av::CodecContextPtr ctx(avcodec_alloc_context3(codec));
    if (!ctx)
        throw std::runtime_error(path + ": out of memory");
    av::check(avcodec_open2(ctx.get(), codec, nullptr), path + ": opening png decoder");

    av::PacketPtr packet = av::allocPacket();
    av::check(av_new_packet(packet.get(), int(bytes.size())), path);
    std::memcpy(packet->data, bytes.data(), bytes.size());
    av::check(avcodec_send_packet(ctx.get(), packet.get()), path + ": decoding");
    // A null packet ends the stream, so the decoder gives out the frame it holds instead of
    // waiting for more input.
    avcodec_send_packet(ctx.get(), nullptr);
    av::FramePtr frame = av::allocFrame();
    av::check(avcodec_receive_frame(ctx.get(), frame.get()), path + ": decoding");

    effects::FrameBitmap bitmap(frame->width, frame->height);
    // The size is the same in and out, so swscale only converts the pixel format, and point
    // sampling does no filtering.
    av::SwsPtr sws(sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format),
                                  frame->width, frame->height, AV_PIX_FMT_BGR0, SWS_POINT, nullptr,
                                  nullptr, nullptr));
    if (!sws)
        throw std::runtime_error(path + ": unsupported pixel format");
    uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(bitmap.data()), nullptr, nullptr, nullptr};
    int dstStride[4] = {bitmap.width() * 4, 0, 0, 0};
    sws_scale(sws.get(), frame->data, frame->linesize, 0, frame->height, dst, dstStride);
    // The fourth byte of BGR0 carries no colour; it is cleared in every pixel so the bitmap's
    // fourth byte is 0.
    for (int y = 0; y < bitmap.height(); ++y) {
        uint32_t* row = bitmap.row(y);
        for (int x = 0; x < bitmap.width(); ++x)
            row[x] &= 0x00ffffffu;
    }
    return bitmap;
}

void WritePng(const effects::FrameBitmap& bitmap, const std::string& path)
{
    if (bitmap.empty())
        throw std::runtime_error(path + ": cannot write an empty picture");
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_PNG);
    av::CodecContextPtr ctx(avcodec_alloc_context3(codec));
    if (!ctx)
        throw std::runtime_error(path + ": out of memory");
    ctx->width = bitmap.width();
    ctx->height = bitmap.height();
    ctx->pix_fmt = AV_PIX_FMT_RGB24;
    // The encoder is opened with a time base set; a single picture makes no use of its value.
    ctx->time_base = AVRational{1, 25};
    av::check(avcodec_open2(ctx.get(), codec, nullptr), path + ": opening png encoder");

    av::FramePtr frame = av::allocFrame();
    frame->width = bitmap.width();
    frame->height = bitmap.height();
    frame->format = AV_PIX_FMT_RGB24;
    av::check(av_frame_get_buffer(frame.get(), 0), path);
    for (int y = 0; y < bitmap.height(); ++y) {
        const uint32_t* in = bitmap.row(y);
        uint8_t* out = frame->data[0] + size_t(y) * frame->linesize[0];
        for (int x = 0; x < bitmap.width(); ++x) {
            // Pixel words hold R in bits 16 to 23, G in 8 to 15 and B in 0 to 7. They are written
            // out as R, G, B bytes and the top byte is dropped.
            out[3 * x] = uint8_t(in[x] >> 16);
            out[3 * x + 1] = uint8_t(in[x] >> 8);
            out[3 * x + 2] = uint8_t(in[x]);
        }
    }
    av::check(avcodec_send_frame(ctx.get(), frame.get()), path + ": encoding png");
    // Flushing after the one frame makes the encoder release its packet, which is received next.
    av::check(avcodec_send_frame(ctx.get(), nullptr), path + ": encoding png");
    av::PacketPtr packet = av::allocPacket();
    av::check(avcodec_receive_packet(ctx.get(), packet.get()), path + ": encoding png");

    base::ReplaceFileContent(
        path, std::string_view(reinterpret_cast<const char*>(packet->data), size_t(packet->size)));
}

} // namespace imaging
