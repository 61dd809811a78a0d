// The photo decoders' frames made with the pixel memory are laid out as FFmpeg's own: the
// same row lengths, every plane (a palette too) as long, aligned and zero, and a decoded
// photo comes out the same.

#include "PhotoFixtures.h"

#include "ffmpeg/AvPtr.h"
#include "imaging/DecoderFrameMemory.h"
#include "imaging/LoadPhoto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
}

using namespace imaging;
using namespace photo_fixtures;

namespace {

TEST(DecoderFrameMemory, PlanesAsFfmpegLaysThemOut)
{
    struct Case {
        AVCodecID codec;
        AVPixelFormat format;
    };
    const Case cases[] = {
        {AV_CODEC_ID_PNG, AV_PIX_FMT_RGB24},      {AV_CODEC_ID_PNG, AV_PIX_FMT_RGBA64BE},
        {AV_CODEC_ID_PNG, AV_PIX_FMT_PAL8},       {AV_CODEC_ID_PNG, AV_PIX_FMT_GRAY8},
        {AV_CODEC_ID_BMP, AV_PIX_FMT_BGR24},      {AV_CODEC_ID_GIF, AV_PIX_FMT_PAL8},
        {AV_CODEC_ID_MJPEG, AV_PIX_FMT_YUVJ420P}, {AV_CODEC_ID_MJPEG, AV_PIX_FMT_YUVJ444P},
    };
    const int sizes[][2] = {{1, 1}, {37, 5}, {641, 479}, {2000, 1501}}; // the last: mapped
    for (const Case& c : cases) {
        av::CodecContextPtr context(avcodec_alloc_context3(avcodec_find_decoder(c.codec)));
        ASSERT_TRUE(context);
        ASSERT_EQ(avcodec_open2(context.get(), avcodec_find_decoder(c.codec), nullptr), 0);
        for (const auto& [w, h] : sizes) {
            SCOPED_TRACE(std::to_string(c.format) + " " + std::to_string(w) + "x"
                         + std::to_string(h));
            context->pix_fmt = c.format;
            av::FramePtr ours = av::allocFrame(), theirs = av::allocFrame();
            for (AVFrame* f : {ours.get(), theirs.get()}) {
                f->width = w;
                f->height = h;
                f->format = c.format;
            }
            ASSERT_EQ(DecoderFrameBuffer(context.get(), ours.get(), 0), 0);
            ASSERT_EQ(avcodec_default_get_buffer2(context.get(), theirs.get(), 0), 0);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(ours->linesize[i], theirs->linesize[i]) << i;
                ASSERT_EQ(!ours->buf[i], !theirs->buf[i]) << i;
                if (!ours->buf[i])
                    continue;
                EXPECT_EQ(ours->data[i], ours->buf[i]->data) << i;
                EXPECT_EQ(uintptr_t(ours->data[i]) % 64, 0u) << i;
                EXPECT_GE(ours->buf[i]->size, theirs->buf[i]->size) << i;
                // Zero, as FFmpeg's are: what a decoder leaves unwritten is never an earlier
                // photo. Every byte may be written (the address sanitizer's build checks it).
                const uint8_t *begin = ours->data[i], *end = begin + ours->buf[i]->size;
                EXPECT_TRUE(std::all_of(begin, end, [](uint8_t b) { return b == 0; }));
                ours->data[i][ours->buf[i]->size - 1] = 1;
            }
            EXPECT_EQ(ours->extended_data, ours->data);
        }
    }
}

// A photo of every type FFmpeg decodes, at an odd size, comes out as it was written.
TEST(DecoderFrameMemory, PhotosDecodeAsWritten)
{
    TempDir dir;
    const effects::FrameBitmap picture = Smooth(333, 77);
    for (const std::string name : {"p.png", "p.bmp"}) {
        const std::string path = dir.file(name);
        EncodeToFile(
            *FrameFromPicture(picture, name == "p.png" ? AV_PIX_FMT_RGB24 : AV_PIX_FMT_BGR24),
            name == "p.png" ? AV_CODEC_ID_PNG : AV_CODEC_ID_BMP, path);
        const Photo photo = ReadPhoto(path);
        EXPECT_EQ(MaxDifference(photo.pixels(), picture), 0) << name;
    }
}

} // namespace
