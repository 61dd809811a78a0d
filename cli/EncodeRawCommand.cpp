// A benchmark mode: the encoder alone, on frames prepared beforehand. It pushes raw frames
// (BGR0, the output frame size, one after another in a file) through the same encoder
// settings, the same music feed and the same per-frame hand-over as a conversion, with no
// photo decoding and no effects, so a conversion can be compared with the encoder's own cost.

#include "Commands.h"
#include "ConsoleProgress.h"
#include "SlideshowArgs.h"

#include "audio/MusicDuration.h"
#include "convert/ApplyOutputProfile.h"
#include "convert/AudioFeed.h"
#include "convert/Estimates.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace cli {
namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

struct RawRun {
    convert::ConversionJob job;
    std::unique_ptr<FILE, FileCloser> frames;
    int framesHanded = 0;
    ConsoleProgress* progress = nullptr;
};

void rawVideoSource(MclSource* source, void* context)
{
    auto& run = *static_cast<RawRun*>(context);
    effects::FrameBitmap& frame = run.job.DisplayFrame;
    if (std::fread(frame.data(), 1, frame.byteSize(), run.frames.get()) != frame.byteSize()) {
        MclSourceFinished(source);
        return;
    }
    MclDIBToImg(run.job.EncoderImage, frame);
    MclSourceSetImage(source, run.job.EncoderImage);
    ++run.framesHanded;
}

void rawAudioSource(MclSource* source, int index, void* context)
{
    convert::NextAudioFile(static_cast<RawRun*>(context)->job, source, index,
                           audio::MusicDurationSeconds);
}

void rawFrameEncoded(void* context, const MclImage* image, int frameNumber)
{
    auto& run = *static_cast<RawRun*>(context);
    run.progress->frameEncoded(image, frameNumber, run.job.TotalFrames);
}

void ignoreAudioNotice(void*, int, double)
{
}

} // namespace

int EncodeRawCommand(const std::vector<std::string>& args)
{
    // "--photo" stands for the raw frame file so the slideshow options parse as usual.
    std::vector<std::string> slideshow = {"--photo"};
    slideshow.insert(slideshow.end(), args.begin(), args.end());
    SlideshowArgs a = ParseSlideshowArgs(slideshow, {"--seed"}, {}, true);
    if (a.input.PhotoPaths.size() != 1)
        throw UsageError("give exactly one raw frame file");
    const convert::OutputProfile& profile
        = convert::SelectOutputProfile(a.input.Format, a.input.Tv);

    RawRun run;
    run.frames.reset(std::fopen(a.input.PhotoPaths[0].c_str(), "rb"));
    if (!run.frames)
        throw std::runtime_error(a.input.PhotoPaths[0] + ": cannot open raw frame file");
    std::fseek(run.frames.get(), 0, SEEK_END);
    const long bytes = std::ftell(run.frames.get());
    std::fseek(run.frames.get(), 0, SEEK_SET);
    run.job.DisplayFrame = effects::FrameBitmap(profile.FrameWidth, profile.FrameHeight);
    run.job.TotalFrames = int32_t(bytes / long(run.job.DisplayFrame.byteSize()));
    run.job.TotalSeconds
        = convert::TotalSeconds(run.job.TotalFrames, convert::JobFrameRate(a.input.Tv));

    ConsoleProgress progress(stdout);
    run.progress = &progress;
    MclImagePtr image = MclImgCreate();
    MclImgRedim(image.get(), profile.FrameWidth, profile.FrameHeight, 24);
    MclEncoderPtr encoder = MclCreate();
    MclListPtr names = MclListCreate();
    convert::FillMusicNames(names.get(), a.input.MusicPaths);
    run.job.EncoderImage = image.get();
    run.job.MusicNames = names.get();
    MclAssignVideoSource(encoder.get(), rawVideoSource, &run);
    MclAssignVideoFunc(encoder.get(), rawFrameEncoded, &run);
    MclAssignAudioSource(encoder.get(), rawAudioSource, &run);
    MclAssignAudioFunc(encoder.get(), ignoreAudioNotice, &run);
    MclVideoSetFileName(encoder.get(), a.input.OutputPath);
    MclAudioSetFileName(encoder.get(), a.input.OutputPath);
    convert::ApplyOutputProfile(encoder.get(), profile.Name);
    if (a.options.has("--seed"))
        MclSetBitExact(encoder.get(), true);
    MclConvert(encoder.get());
    progress.finish();
    std::printf("encoded %d raw frames: %s\n", run.framesHanded, a.input.OutputPath.c_str());
    return 0;
}

} // namespace cli
