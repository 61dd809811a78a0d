// The colour conversions between the program's bitmaps and 4:2:0 YUV, against exact
// arithmetic, on a generated busy picture (smooth colour fields, sharp coloured edges and
// noise). Prints PSNR in dB per plane:
//   to YUV   (MclDIBToImg): Y, U, V planes against the exact BT.601 limited-range values,
//            chroma averaged over each 2 x 2 block;
//   from YUV (FrameToPicture, as for a decoded JPEG): the picture's chroma at full size,
//            converted back exactly, against the chroma of the picture the 4:2:0 frame was
//            made from.
//   colour_bench [width height]

#include "external/MclDef.h"
#include "external/MclImage.h"
#include "imaging/FrameToPicture.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// Exact, unrounded YUV of one pixel, so that errors are measured against the ideal value rather
// than against another 8-bit result.
struct Yuv {
    double y, u, v;
};

// Reads red from bits 16 to 23 and blue from bits 0 to 7, and maps 0..255 into luma 16..235 and
// chroma 16..240 around 128; white 0xffffff gives y = 16 + 219 = 235 and u = v = 128, pure blue
// gives u = 128 + 112 = 240.
Yuv exactYuv(uint32_t bgr)
{
    const double r = (bgr >> 16) & 0xff, g = (bgr >> 8) & 0xff, b = bgr & 0xff;
    return {16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255,
            128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255,
            128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255};
}

effects::FrameBitmap busyPicture(int w, int h)
{
    effects::FrameBitmap p(w, h);
    // A fixed seed gives the same noise, and so the same picture, on every run, so that the
    // figures of two runs can be compared.
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 12.0);
    auto clamp = [](double v) {
        return static_cast<uint8_t>(std::lround(std::fmin(255, std::fmax(0, v))));
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Red jumps by 120 between the cells of a checkerboard 3 pixels wide and 7 rows tall,
            // and blue by 100 between 5-pixel columns, giving sharp chroma edges that 4:2:0
            // averaging cannot keep.
            const bool stripe = ((x / 3) + (y / 7)) % 2 == 0;
            const double r = 128 + 100 * std::sin(x * 0.05) + (stripe ? 60 : -60) + noise(random);
            const double g = 128 + 90 * std::cos(y * 0.04 + x * 0.01) + noise(random);
            const double b = (x * 255.0 / w) + ((x / 5) % 2 ? 50 : -50) + noise(random);
            p.row(y)[x] = effects::Bgr(clamp(r), clamp(g), clamp(b));
        }
    return p;
}

double psnr(double squaredError, int64_t count)
{
    // Mean squared error against the 8-bit peak: a mean error of 1 per sample gives 10
    // log10(65025), about 48.13 dB.
    return 10 * std::log10(255.0 * 255.0 / (squaredError / double(count)));
}

// The 4:2:0 frame shown again at full size by one fixed converter (bicubic, chroma
// interpolated to every pixel), its chroma against the original picture's.
void roundTrip(const effects::FrameBitmap& picture, const AVFrame& f)
{
    const int w = picture.width(), h = picture.height();
    av::SwsPtr sws(sws_getContext(w, h, AV_PIX_FMT_YUV420P, w, h, AV_PIX_FMT_BGR0,
                                  SWS_BICUBIC | SWS_FULL_CHR_H_INT | SWS_ACCURATE_RND, nullptr,
                                  nullptr, nullptr));
    effects::FrameBitmap back(w, h);
    // The BGR0 output is one packed plane of 4 bytes per pixel, so only the first pointer and
    // stride are set.
    uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(back.data()), nullptr, nullptr, nullptr};
    int stride[4] = {w * 4, 0, 0, 0};
    sws_scale(sws.get(), f.data, f.linesize, 0, h, dst, stride);
    double err[2] = {};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Yuv a = exactYuv(back.row(y)[x]), e = exactYuv(picture.row(y)[x]);
            err[0] += (a.u - e.u) * (a.u - e.u);
            err[1] += (a.v - e.v) * (a.v - e.v);
        }
    // The chroma is compared at every pixel, so the mean is taken over all w * h pixels rather
    // than over the chroma samples.
    const int64_t n = int64_t(w) * h;
    std::printf("  shown again: U %.2f  V %.2f dB (full-size chroma)\n", psnr(err[0], n),
                psnr(err[1], n));
}

void toYuv(const effects::FrameBitmap& picture)
{
    const int w = picture.width(), h = picture.height();
    MclImagePtr image = MclImgCreate();
    MclImgRedim(image.get(), w, h, 24);
    MclDIBToImg(image.get(), picture);
    const AVFrame* f = image->frame.get();
    double err[3] = {};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The converter's 8-bit luma against the unrounded exact value, so the rounding itself
            // counts as error.
            const double d = f->data[0][y * f->linesize[0] + x] - exactYuv(picture.row(y)[x]).y;
            err[0] += d * d;
        }
    // Each chroma sample stands for one 2 x 2 block; with an odd width or height the last column
    // or row is left out.
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w / 2; ++x) {
            double u = 0, v = 0;
            // k walks the block's four pixels: k / 2 is the row offset and k % 2 the column, so k
            // = 0..3 gives (0,0), (0,1), (1,0), (1,1).
            for (int k = 0; k < 4; ++k) {
                const Yuv e = exactYuv(picture.row(2 * y + k / 2)[2 * x + k % 2]);
                u += e.u / 4;
                v += e.v / 4;
            }
            const double du = f->data[1][y * f->linesize[1] + x] - u;
            const double dv = f->data[2][y * f->linesize[2] + x] - v;
            err[1] += du * du;
            err[2] += dv * dv;
        }
    const int64_t n = int64_t(w) * h;
    // The chroma planes hold a quarter of the samples: 720 x 480 gives 345600 luma and 86400
    // chroma samples.
    std::printf("to YUV    Y %.2f  U %.2f  V %.2f dB\n", psnr(err[0], n), psnr(err[1], n / 4),
                psnr(err[2], n / 4));
    roundTrip(picture, *f);
}

void fromYuv(const effects::FrameBitmap& picture)
{
    const int w = picture.width(), h = picture.height();
    av::FramePtr frame = av::allocFrame();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = w;
    frame->height = h;
    // Limited range, the range exactYuv produces, so the samples are read back in the range they
    // were made in.
    frame->color_range = AVCOL_RANGE_MPEG;
    // The planes' line sizes may exceed the width, so every write below indexes through linesize.
    av_frame_get_buffer(frame.get(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            frame->data[0][y * frame->linesize[0] + x]
                = static_cast<uint8_t>(std::lround(exactYuv(picture.row(y)[x]).y));
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w / 2; ++x) {
            double u = 0, v = 0;
            for (int k = 0; k < 4; ++k) {
                const Yuv e = exactYuv(picture.row(2 * y + k / 2)[2 * x + k % 2]);
                u += e.u / 4;
                v += e.v / 4;
            }
            frame->data[1][y * frame->linesize[1] + x] = static_cast<uint8_t>(std::lround(u));
            frame->data[2][y * frame->linesize[2] + x] = static_cast<uint8_t>(std::lround(v));
        }
    const effects::FrameBitmap back = imaging::FrameToPicture(*frame, "generated");
    double err[2] = {};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Yuv a = exactYuv(back.row(y)[x]), e = exactYuv(picture.row(y)[x]);
            err[0] += (a.u - e.u) * (a.u - e.u);
            err[1] += (a.v - e.v) * (a.v - e.v);
        }
    const int64_t n = int64_t(w) * h;
    std::printf("from YUV  U %.2f  V %.2f dB (full-size chroma)\n", psnr(err[0], n),
                psnr(err[1], n));
}

} // namespace

int main(int argc, char** argv)
{
    // Both sizes are needed: with only a width given the defaults 720 x 480 are used; std::stoi
    // throws on text that is not a number.
    const int w = argc > 2 ? std::stoi(argv[1]) : 720;
    const int h = argc > 2 ? std::stoi(argv[2]) : 480;
    const effects::FrameBitmap picture = busyPicture(w, h);
    toYuv(picture);
    fromYuv(picture);
    return 0;
}
