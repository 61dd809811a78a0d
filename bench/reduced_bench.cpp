// The reduced JPEG decode against a full one: a photo fitted into a frame from each, the
// fitted pictures compared (PSNR of Y, U and V by exact BT.601 arithmetic), with the load and
// fit time of each.
//   reduced_bench PHOTO.jpg [frame width, height: 720 480] [--reduced-only]
// --reduced-only loads and fits the reduced decode alone (for a peak-memory figure taken from
// outside, e.g. /usr/bin/time -v). With VELTRANO_BENCH_PNG=DIR set, both fitted pictures are
// written there as reduced.png and full.png, to be looked at.

#include "imaging/LoadPhoto.h"
#include "imaging/PngFile.h"
#include "imaging/ScaleToFit.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

struct Fitted {
    effects::FrameBitmap picture;
    double seconds = 0;
    int decodedWidth = 0;
};

Fitted fit(const std::string& path, imaging::FitTarget target, int W, int H)
{
    const auto start = Clock::now();
    imaging::Photo photo;
    imaging::LoadPhoto(photo, path, target);
    Fitted f;
    imaging::ScaleToFit(photo, f.picture, W, H);
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    f.decodedWidth = photo.pixels().width();
    return f;
}

void yuv(uint32_t bgr, double out[3])
{
    const double r = (bgr >> 16) & 0xff, g = (bgr >> 8) & 0xff, b = bgr & 0xff;
    out[0] = 16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255;
    out[1] = 128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255;
    out[2] = 128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: reduced_bench PHOTO.jpg [W H] [--reduced-only]\n");
        return 2;
    }
    const std::string path = argv[1];
    const int W = argc > 3 ? std::stoi(argv[2]) : 720;
    const int H = argc > 3 ? std::stoi(argv[3]) : 480;
    const bool reducedOnly = std::strcmp(argv[argc - 1], "--reduced-only") == 0;
    const Fitted reduced = fit(path, {W, H}, W, H);
    std::printf("reduced decode %d px wide: %.3f s\n", reduced.decodedWidth, reduced.seconds);
    if (reducedOnly)
        return 0;
    const Fitted full = fit(path, {}, W, H);
    std::printf("full decode %d px wide: %.3f s\n", full.decodedWidth, full.seconds);
    if (const char* dir = std::getenv("VELTRANO_BENCH_PNG")) {
        imaging::WritePng(reduced.picture, std::string(dir) + "/reduced.png");
        imaging::WritePng(full.picture, std::string(dir) + "/full.png");
    }
    double err[3] = {};
    const int w = full.picture.width(), h = full.picture.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double a[3], b[3];
            yuv(reduced.picture.row(y)[x], a);
            yuv(full.picture.row(y)[x], b);
            for (int c = 0; c < 3; ++c)
                err[c] += (a[c] - b[c]) * (a[c] - b[c]);
        }
    const double n = double(w) * h;
    auto psnr = [n](double e) { return 10 * std::log10(255.0 * 255.0 * n / std::fmax(e, 1e-9)); };
    std::printf("fitted %d x %d, reduced against full: Y %.2f  U %.2f  V %.2f dB\n", w, h,
                psnr(err[0]), psnr(err[1]), psnr(err[2]));
    return 0;
}
