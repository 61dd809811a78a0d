// A decoded frame converted to plain colour a strip of rows at a time gives the pixels of the
// conversion of the whole frame at once, in every kind of pixel format the decoders give.

#include "PhotoFixtures.h"

#include "imaging/AlphaOnWhite.h"
#include "imaging/FrameToPicture.h"
#include "imaging/HalftoneStretch.h"

#include <gtest/gtest.h>

#include <cmath>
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

// The pixel formats FFmpeg's photo decoders give, each kind of conversion among them: rows
// alone (RGB, palette, grey, planar RGB), rows sharing chroma (4:2:0), 16-bit samples.
const AVPixelFormat kDecodedFormats[] = {
    AV_PIX_FMT_RGB24,     AV_PIX_FMT_BGR24,     AV_PIX_FMT_RGBA,     AV_PIX_FMT_BGRA,
    AV_PIX_FMT_ARGB,      AV_PIX_FMT_RGB48BE,   AV_PIX_FMT_RGBA64BE, AV_PIX_FMT_GRAY8,
    AV_PIX_FMT_GRAY16BE,  AV_PIX_FMT_YA8,       AV_PIX_FMT_YA16BE,   AV_PIX_FMT_PAL8,
    AV_PIX_FMT_MONOBLACK, AV_PIX_FMT_MONOWHITE, AV_PIX_FMT_RGB565LE, AV_PIX_FMT_RGB555LE,
    AV_PIX_FMT_GBRP,      AV_PIX_FMT_GBRAP,     AV_PIX_FMT_YUV420P,  AV_PIX_FMT_YUVJ444P,
};

TEST(FrameToPicture, StripsGiveThePixelsOfTheWholeFrame)
{
    std::mt19937 random(5);
    for (const AVPixelFormat format : kDecodedFormats) {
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

// Shrunk as its rows are converted, a frame gives to the bit the whole picture area averaged
// to that size, whatever the strips; a shrink larger than the frame gives the whole picture.
TEST(FrameToPicture, ShrunkAsTheWholePictureAreaAveraged)
{
    std::mt19937 random(7);
    for (const AVPixelFormat format : kDecodedFormats) {
        const char* name = av_get_pix_fmt_name(format);
        const av::FramePtr frame = randomFrame(37, 71, format, random);
        const effects::FrameBitmap whole = FrameToPicture(*frame, name);
        for (const FittedSize size : {FittedSize{13, 29}, FittedSize{37, 70}, FittedSize{1, 1}}) {
            effects::FrameBitmap expected(size.width, size.height);
            HalftoneStretch(whole, expected);
            for (const int strip : {7, 32}) {
                const effects::FrameBitmap shrunk = FrameToShrunkPicture(*frame, size, name, strip);
                EXPECT_EQ(MaxDifference(shrunk, expected), 0)
                    << name << " to " << size.width << " x " << size.height << ", strips of "
                    << strip;
            }
        }
        const effects::FrameBitmap larger = FrameToShrunkPicture(*frame, {38, 71}, name);
        EXPECT_EQ(MaxDifference(larger, whole), 0) << name;
    }
}

// 16-bit samples become the nearest of the 256 levels (v * 255 / 65535 rounded), alpha then
// laid over white as for 8-bit pictures; a converter through Y'CbCr was a level off in about
// half of them.
TEST(FrameToPicture, WideSamplesRoundToTheNearestLevel)
{
    struct Case {
        AVPixelFormat format;
        int channels; // samples a pixel: grey or R, G, B, then alpha if any
        bool alpha;
    };
    const Case cases[] = {{AV_PIX_FMT_RGB48BE, 3, false},
                          {AV_PIX_FMT_RGBA64BE, 4, true},
                          {AV_PIX_FMT_GRAY16BE, 1, false},
                          {AV_PIX_FMT_YA16BE, 2, true}};
    std::mt19937 random(9);
    for (const Case& c : cases) {
        const char* name = av_get_pix_fmt_name(c.format);
        const av::FramePtr frame = randomFrame(41, 9, c.format, random);
        const effects::FrameBitmap picture = FrameToPicture(*frame, name);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 41; ++x) {
                const uint8_t* in = frame->data[0] + y * frame->linesize[0] + x * c.channels * 2;
                uint32_t level[4] = {};
                for (int i = 0; i < c.channels; ++i) {
                    const double v = in[2 * i] * 256 + in[2 * i + 1];
                    level[i] = uint32_t(std::lround(v * 255 / 65535));
                }
                const bool grey = c.channels <= 2;
                const uint32_t r = level[0], g = grey ? r : level[1], b = grey ? r : level[2];
                const uint32_t a = c.alpha ? level[c.channels - 1] : 255;
                uint32_t expected = a << 24 | r << 16 | g << 8 | b;
                CompositeOnWhite(&expected, &expected, 1);
                ASSERT_EQ(picture.pixel(x, y), expected) << name << " at " << x << ", " << y;
            }
    }
}

} // namespace
