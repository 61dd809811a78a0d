// Loading and fitting a 24-megapixel JPEG to a 720 x 480 frame, with and without the reduced
// (1/2, 1/4, 1/8) JPEG decode, plus the pixel steps on their own. The photo is written into
// the temporary folder by this program at start-up. After the timings it prints the peak
// memory of one load-and-fit of each kind, each measured in a child process of its own.

#include "ffmpeg/AvError.h"
#include "ffmpeg/AvPtr.h"
#include "imaging/Bitmap.h"
#include "imaging/HalftoneStretch.h"
#include "imaging/LoadPhoto.h"
#include "imaging/RotateQuarterTurn.h"
#include "imaging/RowShrinker.h"
#include "imaging/ScaleToFit.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kPhotoWidth = 6000, kPhotoHeight = 4000;
constexpr int kFrameWidth = 720, kFrameHeight = 480;

std::string photoPath()
{
    static const std::string path
        = (std::filesystem::temp_directory_path() / "veltrano-bench-24mp.jpg").string();
    return path;
}

// Gradients with a fine texture, so the JPEG has detail to decode (about 5 MB).
void writeBenchPhoto(const std::string& path)
{
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    av::CodecContextPtr ctx(avcodec_alloc_context3(codec));
    ctx->width = kPhotoWidth;
    ctx->height = kPhotoHeight;
    ctx->pix_fmt = AV_PIX_FMT_YUVJ420P;
    ctx->time_base = AVRational{1, 25};
    ctx->flags |= AV_CODEC_FLAG_QSCALE;
    ctx->global_quality = FF_QP2LAMBDA * 3;
    av::check(avcodec_open2(ctx.get(), codec, nullptr), "opening the JPEG encoder");

    av::FramePtr frame = av::allocFrame();
    frame->width = kPhotoWidth;
    frame->height = kPhotoHeight;
    frame->format = AV_PIX_FMT_YUVJ420P;
    frame->quality = ctx->global_quality;
    av::check(av_frame_get_buffer(frame.get(), 0), "bench frame");
    for (int y = 0; y < kPhotoHeight; ++y) {
        uint8_t* luma = frame->data[0] + size_t(y) * frame->linesize[0];
        for (int x = 0; x < kPhotoWidth; ++x)
            luma[x] = uint8_t(40 + (x * 150) / kPhotoWidth + ((x * 7 + y * 13) % 23));
    }
    for (int y = 0; y < kPhotoHeight / 2; ++y)
        for (int x = 0; x < kPhotoWidth / 2; ++x) {
            frame->data[1][size_t(y) * frame->linesize[1] + x]
                = uint8_t(90 + y * 80 / kPhotoHeight);
            frame->data[2][size_t(y) * frame->linesize[2] + x]
                = uint8_t(170 - x * 80 / kPhotoWidth);
        }
    av::check(avcodec_send_frame(ctx.get(), frame.get()), "encoding the bench photo");
    av::check(avcodec_send_frame(ctx.get(), nullptr), "encoding the bench photo");
    av::PacketPtr packet = av::allocPacket();
    av::check(avcodec_receive_packet(ctx.get(), packet.get()), "encoding the bench photo");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(packet->data), packet->size);
}

effects::FrameBitmap loadAndFit(bool reduced)
{
    const imaging::FitTarget target
        = reduced ? imaging::FitTarget{kFrameWidth, kFrameHeight} : imaging::FitTarget{};
    const imaging::Photo photo = imaging::ReadPhoto(photoPath(), target);
    effects::FrameBitmap fitted;
    imaging::ScaleToFit(photo, fitted, kFrameWidth, kFrameHeight);
    return fitted;
}

void BM_LoadAndFitFullDecode(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(loadAndFit(false).data());
}
BENCHMARK(BM_LoadAndFitFullDecode)->Unit(benchmark::kMillisecond);

void BM_LoadAndFitReducedDecode(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(loadAndFit(true).data());
}
BENCHMARK(BM_LoadAndFitReducedDecode)->Unit(benchmark::kMillisecond);

void BM_HalftoneStretch24MpTo720x480(benchmark::State& state)
{
    const effects::FrameBitmap photo(kPhotoWidth, kPhotoHeight, 0x336699);
    effects::FrameBitmap fitted(kFrameWidth, kFrameHeight);
    for (auto _ : state) {
        imaging::HalftoneStretch(photo, fitted);
        benchmark::DoNotOptimize(fitted.data());
    }
}
BENCHMARK(BM_HalftoneStretch24MpTo720x480)->Unit(benchmark::kMillisecond);

// A 12-megapixel photo's rows shrunk as a decoder hands them over, one row at a time (so
// the row is in the cache), to twice a DVD frame's fitted size and to twice a VCD frame's.
void BM_RowShrinker12MpRows(benchmark::State& state)
{
    const int width = 4000, height = 3000;
    std::vector<uint32_t> row(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        row[size_t(x)] = uint32_t(x * 2654435761u) & 0xffffff;
    effects::FrameBitmap shrunk(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        imaging::RowShrinker shrinker(width, height, shrunk);
        for (int y = 0; y < height; ++y)
            shrinker.addRow(row.data());
        benchmark::DoNotOptimize(shrunk.data());
    }
}
BENCHMARK(BM_RowShrinker12MpRows)
    ->Args({1440, 960})
    ->Args({704, 480})
    ->Unit(benchmark::kMillisecond);

void BM_RotateQuarterTurn24Mp(benchmark::State& state)
{
    imaging::Bitmap bitmap;
    bitmap.assign(effects::FrameBitmap(kPhotoWidth, kPhotoHeight, 0x336699));
    for (auto _ : state) {
        imaging::RotateQuarterTurn(bitmap);
        benchmark::DoNotOptimize(bitmap.row(0));
    }
}
BENCHMARK(BM_RotateQuarterTurn24Mp)->Unit(benchmark::kMillisecond);

void BM_Memcpy24Mp(benchmark::State& state)
{
    const effects::FrameBitmap from(kPhotoWidth, kPhotoHeight, 0x336699);
    effects::FrameBitmap to(kPhotoWidth, kPhotoHeight);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.byteSize());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy24Mp)->Unit(benchmark::kMillisecond);

enum class Load { None, Full, Reduced };

// The peak resident memory of a child process that loads and fits the photo once (or, for
// the baseline, does nothing).
long peakKilobytesOf(Load load)
{
    const pid_t child = fork();
    if (child == 0) {
        if (load != Load::None)
            loadAndFit(load == Load::Reduced);
        _exit(0);
    }
    int status = 0;
    struct rusage usage = {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || status != 0)
        return -1;
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    writeBenchPhoto(photoPath());
    std::printf("bench photo: %s, %d x %d, %.1f MB\n", photoPath().c_str(), kPhotoWidth,
                kPhotoHeight, double(std::filesystem::file_size(photoPath())) / 1e6);

    // Measured first, from a small parent, so the children inherit little.
    const long baseline = peakKilobytesOf(Load::None);
    const long full = peakKilobytesOf(Load::Full);
    const long reduced = peakKilobytesOf(Load::Reduced);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    std::printf("\npeak memory of one load and fit to %d x %d (child process, ru_maxrss):\n",
                kFrameWidth, kFrameHeight);
    std::printf("  process without a load: %6.1f MiB\n", double(baseline) / 1024);
    std::printf("  full decode:            %6.1f MiB\n", double(full) / 1024);
    std::printf("  reduced decode:         %6.1f MiB\n", double(reduced) / 1024);
    std::remove(photoPath().c_str());
    return 0;
}
