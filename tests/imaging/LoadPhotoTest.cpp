/*
 * Writes small pictures to files in each format and codec the loader reads, loads them through
 * LoadPhoto or ReadPhoto, and compares the pixels with the picture that was encoded. packedFrame,
 * pal8Frame and the fixture helpers build the source frames, and greyOf gives the expected result
 * for grey storage. Lossless codecs must match exactly. JPEG and 16-bit BMP are checked within
 * tolerances. Other tests check alpha laid over white, the first GIF image, and that a failed load
 * leaves the previous picture in place.
 */
#include "PhotoFixtures.h"

#include "imaging/LoadPhoto.h"

#include <gtest/gtest.h>

#include <cstring>

extern "C" {
#include <libavutil/pixdesc.h>
}

using namespace imaging;
using namespace photo_fixtures;
using effects::Bgr;
using effects::FrameBitmap;

namespace {

// Fills a frame of a packed 8-bit format from a picture, sample by sample.
av::FramePtr packedFrame(const FrameBitmap& picture, AVPixelFormat format,
                         const std::function<uint8_t(int, int)>& alphaOf = {})
{
    // Only formats with a case in the switch are packed. Grey formats take the green sample alone,
    // which is why greyOf builds its expectation from green.
    av::FramePtr frame = MakeFrame(picture.width(), picture.height(), format);
    for (int y = 0; y < picture.height(); ++y) {
        uint8_t* out = frame->data[0] + size_t(y) * frame->linesize[0];
        for (int x = 0; x < picture.width(); ++x) {
            const uint32_t p = picture.pixel(x, y);
            switch (format) {
            case AV_PIX_FMT_RGB24:
                out[3 * x] = Red(p), out[3 * x + 1] = Green(p), out[3 * x + 2] = Blue(p);
                break;
            case AV_PIX_FMT_BGR24:
                out[3 * x] = Blue(p), out[3 * x + 1] = Green(p), out[3 * x + 2] = Red(p);
                break;
            case AV_PIX_FMT_RGBA:
                out[4 * x] = Red(p), out[4 * x + 1] = Green(p), out[4 * x + 2] = Blue(p);
                out[4 * x + 3] = alphaOf ? alphaOf(x, y) : 255;
                break;
            case AV_PIX_FMT_BGRA:
                out[4 * x] = Blue(p), out[4 * x + 1] = Green(p), out[4 * x + 2] = Red(p);
                out[4 * x + 3] = alphaOf ? alphaOf(x, y) : 255;
                break;
            case AV_PIX_FMT_GRAY8:
                out[x] = Green(p);
                break;
            case AV_PIX_FMT_RGB48BE:
                for (int k = 0; k < 3; ++k) {
                    // The shifts 16, 8 and 0 take bits 23–16, 15–8 and 7–0 in turn. Repeating the
                    // byte makes the 16-bit sample v * 257, which maps back to exactly v.
                    const uint8_t v = uint8_t(p >> (16 - 8 * k));
                    out[6 * x + 2 * k] = v, out[6 * x + 2 * k + 1] = v; // v * 257
                }
                break;
            case AV_PIX_FMT_GRAY16BE:
                out[2 * x] = Green(p), out[2 * x + 1] = Green(p);
                break;
            default:
                // A format with no packing adds a failure, so it cannot pass unnoticed.
                ADD_FAILURE() << "no packing for this format";
            }
        }
    }
    return frame;
}

// Builds the expected picture for grey storage: green copied into all three channels, matching
// what packedFrame stored.
FrameBitmap greyOf(const FrameBitmap& picture)
{
    FrameBitmap grey(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const uint8_t g = Green(picture.pixel(x, y));
            grey.setPixel(x, y, Bgr(g, g, g));
        }
    return grey;
}

// Eight colours, and a picture of 13 x 7 made of them through an index pattern.
const uint32_t kPalette[8]
    = {0x000000, 0xffffff, 0xff0000, 0x00ff00, 0x0000ff, 0x123456, 0xfedcba, 0x808080};
// 3 and 5 are both odd, so along any row or column the index steps through all eight colours every
// eight pixels. For example, (1, 0) gives 3 and (0, 1) gives 5.
int paletteIndex(int x, int y)
{
    return (x * 3 + y * 5) % 8;
}

FrameBitmap palettePicture(int w, int h)
{
    FrameBitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, kPalette[paletteIndex(x, y)]);
    return b;
}

// Fills data[1] as a 256-entry palette of 32-bit colours. The first eight entries are opaque
// kPalette colours and the rest are opaque black, which no pixel uses.
av::FramePtr pal8Frame(int w, int h)
{
    av::FramePtr frame = MakeFrame(w, h, AV_PIX_FMT_PAL8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            frame->data[0][y * frame->linesize[0] + x] = uint8_t(paletteIndex(x, y));
    uint32_t* palette = reinterpret_cast<uint32_t*>(frame->data[1]);
    for (int i = 0; i < 256; ++i)
        palette[i] = 0xff000000u | (i < 8 ? kPalette[i] : 0);
    return frame;
}

} // namespace

// Lossless formats come back exactly, whatever their storage.
struct LosslessCase {
    // The file name, which also names the parameterised test.
    const char* name;
    AVCodecID codec;
    AVPixelFormat format;
    // Set for grey storage, where the expected picture is greyOf the source.
    bool grey;
};

class LosslessPhoto : public testing::TestWithParam<LosslessCase> { };

TEST_P(LosslessPhoto, DecodesEveryPixelExactly)
{
    const LosslessCase& c = GetParam();
    TempDir dir;
    const FrameBitmap picture = Distinct(13, 7);
    const std::string path = dir.file(c.name);
    EncodeToFile(*packedFrame(picture, c.format), c.codec, path);

    Photo photo;
    LoadPhoto(photo, path);
    EXPECT_EQ(photo.width(), 13);
    EXPECT_EQ(photo.height(), 7);
    // reduced() stays false because the picture is loaded at full size.
    EXPECT_FALSE(photo.reduced());
    EXPECT_EQ(photo.pixels(), c.grey ? greyOf(picture) : picture);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, LosslessPhoto,
    testing::Values(LosslessCase{"rgb.png", AV_CODEC_ID_PNG, AV_PIX_FMT_RGB24, false},
                    LosslessCase{"grey.png", AV_CODEC_ID_PNG, AV_PIX_FMT_GRAY8, true},
                    LosslessCase{"rgb16.png", AV_CODEC_ID_PNG, AV_PIX_FMT_RGB48BE, false},
                    LosslessCase{"grey16.png", AV_CODEC_ID_PNG, AV_PIX_FMT_GRAY16BE, true},
                    LosslessCase{"opaque-alpha.png", AV_CODEC_ID_PNG, AV_PIX_FMT_RGBA, false},
                    LosslessCase{"rgb24.bmp", AV_CODEC_ID_BMP, AV_PIX_FMT_BGR24, false},
                    LosslessCase{"rgb32.bmp", AV_CODEC_ID_BMP, AV_PIX_FMT_BGRA, false},
                    LosslessCase{"grey.bmp", AV_CODEC_ID_BMP, AV_PIX_FMT_GRAY8, true}),
    [](const testing::TestParamInfo<LosslessCase>& param) {
        // Every character that is not a letter or digit becomes '_', since test names allow no
        // other characters; "rgb.png" becomes rgb_png.
        std::string name = param.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(LoadPhoto, PaletteFilesUseTheirPalette)
{
    TempDir dir;
    const FrameBitmap expected = palettePicture(13, 7);
    for (const auto& [name, codec] :
         {std::pair{"pal.png", AV_CODEC_ID_PNG}, std::pair{"pal.bmp", AV_CODEC_ID_BMP},
          std::pair{"pal.gif", AV_CODEC_ID_GIF}}) {
        const std::string path = dir.file(name);
        // The same palette frame goes through PNG, BMP and GIF, and each must map its indices
        // through its own palette.
        EncodeToFile(*pal8Frame(13, 7), codec, path);
        Photo photo;
        LoadPhoto(photo, path);
        EXPECT_EQ(photo.pixels(), expected) << name;
    }
}

TEST(LoadPhoto, SixteenBitBmpColours)
{
    // 5-6-5 (bit fields) and 5-5-5 pixels: each field is widened to 8 bits.
    TempDir dir;
    struct Case {
        AVPixelFormat format;
        int greenBits;
    };
    for (const Case c : {Case{AV_PIX_FMT_RGB565LE, 6}, Case{AV_PIX_FMT_RGB555LE, 5}}) {
        av::FramePtr frame = MakeFrame(32, 2, c.format);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 32; ++x) {
                // Row 0 steps red and blue through all 32 levels, row 1 green.
                const int green = x << (c.greenBits - 5);
                // Row 0 puts x in the red field at the top, shifted by 11 for 5-6-5 or 10 for
                // 5-5-5, and 31 - x in the five blue bits. Row 1 sets only green, which for 5-6-5
                // is x << 1, so levels run 0, 2, …, 62.
                const uint16_t value
                    = y == 0 ? uint16_t((x << (5 + c.greenBits)) | (31 - x)) : uint16_t(green << 5);
                std::memcpy(frame->data[0] + y * frame->linesize[0] + 2 * x, &value, 2);
            }
        const std::string path = dir.file("sixteen.bmp");
        EncodeToFile(*frame, AV_CODEC_ID_BMP, path);
        Photo photo;
        LoadPhoto(photo, path);
        for (int x = 0; x < 32; ++x) {
            const uint32_t top = photo.pixels().pixel(x, 0), bottom = photo.pixels().pixel(x, 1);
            // Each 5-bit level is expected near x * 255 / 31, so x = 16 gives 131.6. The 4.2
            // tolerance allows any way of widening the field.
            EXPECT_NEAR(Red(top), x * 255 / 31.0, 4.2) << x;
            EXPECT_NEAR(Blue(top), (31 - x) * 255 / 31.0, 4.2) << x;
            EXPECT_NEAR(Green(bottom), x * 255 / 31.0, 4.2) << x;
            EXPECT_EQ(Red(bottom), 0);
        }
    }
}

TEST(LoadPhoto, AlphaIsCompositedOnWhite)
{
    TempDir dir;
    FrameBitmap picture(3, 1);
    picture.setPixel(0, 0, 0xff0000);
    picture.setPixel(1, 0, 0xff0000);
    picture.setPixel(2, 0, 0x00ff00);
    const uint8_t alphas[3] = {255, 128, 0};
    const auto alphaOf = [&](int x, int) { return alphas[x]; };
    const FrameBitmap expected = [] {
        FrameBitmap e(3, 1);
        e.setPixel(0, 0, 0xff0000);
        // Alpha 128 over white keeps red at 255 and lifts green and blue to 255 - 128 = 127.
        // MaxDifference ≤ 1 allows for rounding.
        e.setPixel(1, 0, Bgr(255, 127, 127)); // half red over white
        e.setPixel(2, 0, 0xffffff); // fully transparent: white, not green
        return e;
    }();

    const std::string png = dir.file("alpha.png");
    EncodeToFile(*packedFrame(picture, AV_PIX_FMT_RGBA, alphaOf), AV_CODEC_ID_PNG, png);
    Photo photo;
    LoadPhoto(photo, png);
    EXPECT_LE(MaxDifference(photo.pixels(), expected), 1);

    // The same Photo object is reused. The GIF's transparent pixels must come out white as well.
    LoadPhoto(photo, DataFile("transparent.gif"));
    EXPECT_EQ(photo.pixels().pixel(0, 0), 0xff0000u);
    EXPECT_EQ(photo.pixels().pixel(1, 0), 0xffffffu);
    EXPECT_EQ(photo.pixels().pixel(3, 3), 0xffffffu);
}

TEST(LoadPhoto, GifGivesItsFirstImage)
{
    Photo photo;
    LoadPhoto(photo, DataFile("anim.gif")); // red, then blue, then green
    EXPECT_EQ(photo.type(), PhotoType::Gif);
    EXPECT_EQ(photo.pixels(), FrameBitmap(8, 6, 0xff0000));
}

TEST(LoadPhoto, GifGivesItsFirstImageNotTheScreenAroundIt)
{
    // 35 bytes: a 14000 x 14000 logical screen with one red 1 x 1 image at (5000, 7000).
    // Decoding the screen took 2.3 GB and 19 s.
    std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 0xb0, 0x36, 0xb0, 0x36, 0, 0, 0};
    // The image: left, top, width, height, a local colour table of black and red.
    Append(gif, {0x2c, 0x88, 0x13, 0x58, 0x1b, 1, 0, 1, 0, 0x80, 0, 0, 0, 255, 0, 0});
    Append(gif, {2, 2, 0x4c, 1, 0, ';'}); // its one pixel, colour 1; the trailer
    TempDir dir;
    WriteBytes(dir.file("screen.gif"), gif);
    // A 1 x 1 result shows that only the image's own pixels are decoded, not the logical screen
    // around it.
    const Photo photo = ReadPhoto(dir.file("screen.gif"), FitTarget{720, 576});
    EXPECT_EQ(photo.width(), 1);
    EXPECT_EQ(photo.height(), 1);
    EXPECT_EQ(photo.pixels(), FrameBitmap(1, 1, 0xff0000));
}

TEST(LoadPhoto, JpegColourSubsamplingAndCaseOfTheExtension)
{
    TempDir dir;
    const FrameBitmap picture = Smooth(61, 45);
    // Each name tries a different chroma subsampling and a different case of the extension, and
    // each must still be typed as Jpeg.
    for (const auto& [name, format] :
         {std::pair{"IMG.JPEG", AV_PIX_FMT_YUVJ444P}, std::pair{"img.Jpe", AV_PIX_FMT_YUVJ420P},
          std::pair{"img.jpg", AV_PIX_FMT_YUVJ422P}}) {
        const std::string path = dir.file(name);
        EncodeToFile(*FrameFromPicture(picture, format), AV_CODEC_ID_MJPEG, path);
        Photo photo;
        LoadPhoto(photo, path);
        EXPECT_EQ(photo.type(), PhotoType::Jpeg) << name;
        // JPEG is lossy, so it is held to a maximum and a mean difference rather than exact
        // pixels.
        EXPECT_LE(MaxDifference(photo.pixels(), picture), 12) << name;
        EXPECT_LT(MeanDifference(photo.pixels(), picture), 2.5) << name;
    }
}

TEST(LoadPhoto, JpegOfEveryWidthKeepsItsRightEdge)
{
    // Colour converters work on groups of 8 or 16 pixels; widths that are not multiples
    // of those must still get every pixel converted, and nothing written past the rows.
    TempDir dir;
    // Widths 1 to 33 cover every remainder modulo 8 and 16 and go past two groups of 16. Each pass
    // overwrites the same file.
    for (int w = 1; w <= 33; ++w)
        for (AVPixelFormat format : {AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_YUVJ444P}) {
            const FrameBitmap picture(w, 3, Bgr(200, 120, 40));
            const std::string path = dir.file("narrow.jpg");
            EncodeToFile(*FrameFromPicture(picture, format), AV_CODEC_ID_MJPEG, path);
            const Photo photo = ReadPhoto(path);
            ASSERT_EQ(photo.pixels().width(), w);
            EXPECT_LE(MaxDifference(photo.pixels(), picture), 6) << "width " << w;
        }
}

TEST(LoadPhoto, GreyCmykAndProgressiveJpeg)
{
    Photo photo;
    LoadPhoto(photo, DataFile("grey.jpg")); // columns 0, 36, 73, ... 255
    ASSERT_EQ(photo.width(), 8);
    for (int x = 0; x < 8; ++x) {
        const uint32_t p = photo.pixels().pixel(x, 5);
        // The eight columns step evenly from 0 to 255, so column x is expected near x * 255 / 7.
        EXPECT_NEAR(Green(p), x * 255 / 7.0, 3) << x;
        EXPECT_EQ(Red(p), Green(p));
        EXPECT_EQ(Blue(p), Green(p));
    }

    // Inverted (Adobe) CMYK: left half #cc2211, right half #336699.
    LoadPhoto(photo, DataFile("cmyk.jpg"));
    ASSERT_EQ(photo.width(), 16);
    const uint32_t left = photo.pixels().pixel(2, 4), right = photo.pixels().pixel(13, 4);
    EXPECT_NEAR(Red(left), 0xcc, 6);
    EXPECT_NEAR(Green(left), 0x22, 6);
    EXPECT_NEAR(Blue(left), 0x11, 6);
    EXPECT_NEAR(Red(right), 0x33, 6);
    EXPECT_NEAR(Green(right), 0x66, 6);
    EXPECT_NEAR(Blue(right), 0x99, 6);

    // Red at the top turning to blue at the bottom.
    LoadPhoto(photo, DataFile("progressive.jpg"));
    ASSERT_EQ(photo.width(), 64);
    EXPECT_GT(Red(photo.pixels().pixel(32, 0)), 240);
    EXPECT_LT(Blue(photo.pixels().pixel(32, 0)), 15);
    EXPECT_GT(Blue(photo.pixels().pixel(32, 47)), 240);
    EXPECT_LT(Red(photo.pixels().pixel(32, 47)), 15);
}

TEST(LoadPhoto, KeepsThePreviousPictureWhenLoadingFails)
{
    TempDir dir;
    const std::string good = dir.file("good.png");
    EncodeToFile(*packedFrame(Distinct(5, 4), AV_PIX_FMT_RGB24), AV_CODEC_ID_PNG, good);
    Photo photo;
    LoadPhoto(photo, good);
    WriteBytes(dir.file("bad.png"), {0x89, 'P', 'N', 'G', 1, 2, 3});
    // Both a damaged PNG and an unknown extension throw runtime_error, and neither may change the
    // photo loaded before.
    EXPECT_THROW(LoadPhoto(photo, dir.file("bad.png")), std::runtime_error);
    EXPECT_THROW(LoadPhoto(photo, dir.file("other.xyz")), std::runtime_error);
    EXPECT_EQ(photo.type(), PhotoType::Png);
    EXPECT_EQ(photo.pixels(), Distinct(5, 4));
}
