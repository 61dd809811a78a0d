// A decoded frame converted to plain colour a strip of rows at a time gives the pixels of the
// conversion of the whole frame at once, in every kind of pixel format the decoders give.

#include "PhotoFixtures.h"

#include "imaging/FrameToPicture.h"

#include <gtest/gtest.h>

#include <random>

extern "C" {
#include <libavutil/pixdesc.h>
}

using namespace imaging;
using namespace photo_fixtures;

namespace {

// A frame of the format whose every byte (palette included) is random.
av::FramePtr randomFrame(int w, int h, AVPixelFormat format, std::mt19937& random)
{
    av::FramePtr frame = MakeFrame(w, h, format);
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
    for (int p = 0; p < 4 && frame->data[p]; ++p) {
        const bool palette = p == 1 && (desc->flags & AV_PIX_FMT_FLAG_PAL);
        const int rows = palette ? 1
            : (p == 1 || p == 2) ? AV_CEIL_RSHIFT(h, desc->log2_chroma_h)
                                 : h;
        const size_t bytes = palette ? 1024 : size_t(frame->linesize[p]) * size_t(rows);
        for (size_t i = 0; i < bytes; ++i)
            frame->data[p][i] = uint8_t(random());
    }
    return frame;
}

TEST(FrameToPicture, StripsGiveThePixelsOfTheWholeFrame)
{
    const AVPixelFormat formats[] = {
        AV_PIX_FMT_RGB24,     AV_PIX_FMT_BGR24,     AV_PIX_FMT_RGBA,     AV_PIX_FMT_BGRA,
        AV_PIX_FMT_ARGB,      AV_PIX_FMT_RGB48BE,   AV_PIX_FMT_RGBA64BE, AV_PIX_FMT_GRAY8,
        AV_PIX_FMT_GRAY16BE,  AV_PIX_FMT_YA8,       AV_PIX_FMT_YA16BE,   AV_PIX_FMT_PAL8,
        AV_PIX_FMT_MONOBLACK, AV_PIX_FMT_MONOWHITE, AV_PIX_FMT_RGB565LE, AV_PIX_FMT_RGB555LE,
        AV_PIX_FMT_GBRP,      AV_PIX_FMT_GBRAP,     AV_PIX_FMT_YUV420P,  AV_PIX_FMT_YUVJ444P,
    };
    std::mt19937 random(5);
    for (const AVPixelFormat format : formats) {
        const char* name = av_get_pix_fmt_name(format);
        const av::FramePtr frame = randomFrame(37, 71, format, random);
        const effects::FrameBitmap whole = FrameToPicture(*frame, name, 71);
        ASSERT_EQ(whole.width(), 37) << name;
        ASSERT_EQ(whole.height(), 71) << name;
        for (const int strip : {1, 7, 32, 70}) {
            const effects::FrameBitmap strips = FrameToPicture(*frame, name, strip);
            EXPECT_EQ(MaxDifference(strips, whole), 0) << name << ", strips of " << strip;
        }
    }
}

} // namespace
