// Speed of the encoder layer: frames per second of a whole conversion for each disc profile
// (pictures prepared beforehand, so only the encoder layer is timed), and the share of it
// taken by the one colour conversion per frame (MclDIBToImg); then the same for a held
// picture, converted once and handed again for every frame, as a conversion holds a photo:
// what the encoder still spends on a picture that does not change.
//
//   encoder_bench [seconds of video per profile, default 10] [output folder, default /tmp]
//                 [music file laid under the video, default none: a silent track]

#include "external/MclDef.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

struct BenchProfile {
    const char* name;
    int width, height;
    double frameRate;
    bool mpeg2;
    int videoCodec, target, minimum, maximum, audioCodec, sampleRate, audioKbps;
};

constexpr BenchProfile kProfiles[] = {
    {"VCD-NTSC", 352, 240, 30000.0 / 1001, false, 1, 1150, 0, 1151, 1, 44100, 224},
    {"VCD-PAL", 352, 288, 25.0, false, 1, 1150, 0, 1151, 1, 44100, 224},
    {"SVCD-NTSC", 480, 480, 30000.0 / 1001, true, 3, 2376, 1982, 2420, 1, 44100, 384},
    {"SVCD-PAL", 480, 576, 25.0, true, 3, 2376, 1982, 2420, 1, 44100, 384},
    {"DVD-NTSC", 720, 480, 30000.0 / 1001, true, 4, 6000, 2500, 8000, 2, 48000, 384},
    {"DVD-PAL", 720, 576, 25.0, true, 4, 6000, 2500, 8000, 2, 48000, 384},
};

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A run of pictures like a slideshow's transition: a photo-like gradient wiped by a moving
// edge, every frame different.
std::vector<effects::FrameBitmap> pictures(int width, int height, int count)
{
    std::vector<effects::FrameBitmap> all;
    for (int n = 0; n < count; ++n) {
        effects::FrameBitmap b(width, height);
        const int edge = width * n / count;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                b.row(y)[x] = x < edge ? effects::Bgr(uint8_t(x ^ y), uint8_t(y), 90)
                                       : effects::Bgr(200, uint8_t(x + y), uint8_t(x * 3));
        all.push_back(std::move(b));
    }
    return all;
}

struct Run {
    const std::vector<effects::FrameBitmap>* frames;
    MclImage* image;
    int total;
    bool held; // one picture, converted once
    int next = 0;
    double copySeconds = 0;
};

void videoSource(MclSource* source, void* context)
{
    auto& run = *static_cast<Run*>(context);
    if (run.next == run.total) {
        MclSourceFinished(source);
        return;
    }
    const auto start = Clock::now();
    if (!run.held || run.next == 0)
        MclDIBToImg(run.image, (*run.frames)[size_t(run.next) % run.frames->size()]);
    ++run.next;
    run.copySeconds += secondsSince(start);
    MclSourceSetImage(source, run.image);
}

void audioSource(MclSource* source, int index, void* context)
{
    const auto& music = *static_cast<const std::string*>(context);
    if (index == 0 && !music.empty())
        MclSourceSetFile(source, music);
    else
        MclSourceFinished(source);
}

void benchProfile(const BenchProfile& p, double seconds, const std::string& folder,
                  const std::string& music, bool held)
{
    const auto frames = pictures(p.width, p.height, held ? 1 : 50);
    MclImagePtr image = MclImgCreate();
    MclImgRedim(image.get(), p.width, p.height, 24);
    MclEncoderPtr encoder = MclCreate();
    Run run{&frames, image.get(), int(seconds * p.frameRate), held};
    MclAssignVideoSource(encoder.get(), videoSource, &run);
    MclAssignAudioSource(encoder.get(), audioSource, const_cast<std::string*>(&music));
    const std::string path = folder + "/bench-" + p.name + ".mpg";
    MclVideoSetFileName(encoder.get(), path);
    if (p.mpeg2)
        MclEnableMPEG2(encoder.get());
    MclVideoSetFrameRate(encoder.get(), p.frameRate);
    MclVideoSetFormat(encoder.get(), p.width, p.height, 24);
    MclVideoSetCodec(encoder.get(), p.videoCodec);
    MclVideoSetBitRate(encoder.get(), p.target, p.minimum, p.maximum);
    MclAudioSetCodec(encoder.get(), p.audioCodec);
    MclAudioSetFormat(encoder.get(), p.sampleRate, 2, 16);
    MclAudioSetBitRate(encoder.get(), p.audioKbps);
    const auto start = Clock::now();
    MclConvert(encoder.get());
    const double elapsed = secondsSince(start);
    std::printf("%-10s %-7s %5d frames  %7.1f frames/s  %5.1fx real time  colour conversion "
                "%5.2f ms/frame (%4.1f%%)  -> %s\n",
                p.name, held ? "held" : "moving", run.total, run.total / elapsed, seconds / elapsed,
                1000 * run.copySeconds / run.total, 100 * run.copySeconds / elapsed, path.c_str());
    for (const auto& warning : MclGetWarnings(encoder.get()))
        std::printf("  warning: %s\n", warning.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    const std::string music = argc > 3 ? argv[3] : "";
    try {
        for (const auto& p : kProfiles)
            for (const bool held : {false, true})
                benchProfile(p, seconds, folder, music, held);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "encoder_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
