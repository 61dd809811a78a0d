#include "Conversion.h"

#include "ApplyOutputProfile.h"
#include "AudioFeed.h"
#include "Estimates.h"
#include "VideoFrameSource.h"

#include "audio/MusicDuration.h"
#include "effects/EffectTable.h"

#include <stdexcept>

namespace convert {
namespace {

// The encoder's callbacks, each with the job as its context.
void videoSource(MclSource* source, void* context)
{
    NextVideoFrame(*static_cast<ConversionJob*>(context), source);
}

void audioSource(MclSource* source, int index, void* context)
{
    NextAudioFile(*static_cast<ConversionJob*>(context), source, index,
                  audio::MusicDurationSeconds);
}

void frameEncoded(void* context, const MclImage* image, int frameNumber)
{
    auto& job = *static_cast<ConversionJob*>(context);
    if (job.Observer)
        job.Observer->frameEncoded(image, frameNumber, job.TotalFrames);
}

void audioNotice(void*, int, double)
{
}

// Forgets the job's handles and drops its working bitmaps when the run ends, however it
// ends; the handles themselves are released by their owners.
struct EndOfRun {
    ConversionJob& job;
    ~EndOfRun()
    {
        job.Encoder = nullptr;
        job.EncoderImage = nullptr;
        job.MusicNames = nullptr;
        if (job.Prefetch.valid())
            job.Prefetch.wait(); // a photo still being read is not needed any more
        job.Prefetch = {};
        job.HoldSettled = false;
        job.RotationBuffer = {};
        job.Incoming = {};
        job.DisplayFrame = {};
    }
};

} // namespace

Conversion::Conversion(ConversionInput input, ConversionOptions options,
                       ConversionObserver& observer)
    : observer_(observer)
{
    if (input.PhotoPaths.empty())
        throw std::invalid_argument("no photos to convert");
    if (input.RotationTexts.size() != input.PhotoPaths.size())
        input.RotationTexts.resize(input.PhotoPaths.size());
    if (options.FixedEffect < 0 || options.FixedEffect > effects::EffectCount)
        throw std::invalid_argument("effect number " + std::to_string(options.FixedEffect)
                                    + " is not in 1.." + std::to_string(effects::EffectCount));
    job_.Input = std::move(input);
    job_.Options = options;
    job_.Observer = &observer_;
    plan_ = ComputePlan(job_.Input);
}

MclResult Conversion::run()
{
    if (running())
        throw std::logic_error("a conversion is already running");
    ConversionJob& job = job_;
    warnings_.clear();
    job.Finished = false;
    job.StopRequested = false;
    job.TransitionFrames = 50;
    job.TransitionStep = 0;
    job.PhotoIndex = 0;
    ChooseEffect(job);
    job.SecondsPerPhoto = job.Input.SecondsPerPhoto;
    job.FrameRate = JobFrameRate(job.Input.Tv);
    job.FramesPerPhoto = plan_.FramesPerPhoto;
    job.HoldFramesLeft = job.FramesPerPhoto;
    job.FrameWidth = plan_.FrameWidth;
    job.FrameHeight = plan_.FrameHeight;
    job.TotalFrames = plan_.TotalFrames;
    job.TotalSeconds = plan_.TotalSeconds;
    job.MusicSecondsUsed = 0;
    observer_.planShown(plan_);

    EndOfRun cleanup{job};
    // The first photo is read before the encoder exists; the run starts from black.
    PrepareIncomingFrame(job, 0);
    job.DisplayFrame = effects::FrameBitmap(job.FrameWidth, job.FrameHeight, 0);

    MclImagePtr image = MclImgCreate();
    MclImgRedim(image.get(), job.FrameWidth, job.FrameHeight, 24);
    MclEncoderPtr encoder = MclCreate();
    MclListPtr names = MclListCreate();
    FillMusicNames(names.get(), job.Input.MusicPaths);
    job.EncoderImage = image.get();
    job.Encoder = encoder.get();
    job.MusicNames = names.get();

    MclAssignVideoSource(encoder.get(), videoSource, &job);
    MclAssignVideoFunc(encoder.get(), frameEncoded, &job);
    MclAssignAudioSource(encoder.get(), audioSource, &job);
    MclAssignAudioFunc(encoder.get(), audioNotice, &job);
    MclVideoSetFileName(encoder.get(), job.Input.OutputPath);
    MclAudioSetFileName(encoder.get(), job.Input.OutputPath);
    ApplyOutputProfile(encoder.get(), plan_.ProfileName);
    if (job.Options.Seed)
        MclSetBitExact(encoder.get(), true);

    const MclResult result = MclConvert(encoder.get());
    warnings_ = MclGetWarnings(encoder.get());
    for (const std::string& w : warnings_)
        observer_.warning(w);
    // Released once each, in this order; after an error their owners release them.
    job.MusicNames = nullptr;
    names.reset();
    job.EncoderImage = nullptr;
    image.reset();
    job.Encoder = nullptr;
    encoder.reset();
    return result;
}

void Conversion::stop()
{
    if (job_.Encoder && !job_.StopRequested) {
        job_.StopRequested = true;
        MclAbort(job_.Encoder);
    }
}

} // namespace convert
