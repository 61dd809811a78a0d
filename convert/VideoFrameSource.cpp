#include "VideoFrameSource.h"

#include "Estimates.h"

#include "effects/EffectTable.h"
#include "effects/Random.h"

namespace convert {
namespace {

void pumpEvents(ConversionJob& job)
{
    if (job.Observer)
        job.Observer->pumpEvents();
}

void handOver(ConversionJob& job, MclSource* source)
{
    MclDIBToImg(job.EncoderImage, job.DisplayFrame);
    MclSourceSetImage(source, job.EncoderImage);
}

} // namespace

void ChooseEffect(ConversionJob& job)
{
    if (job.Options.Seed)
        effects::RandSeed = *job.Options.Seed + uint32_t(job.PhotoIndex);
    else
        effects::Randomize();
    job.EffectNumber = int(effects::Random(150)) + 1;
    if (job.Options.FixedEffect != 0)
        job.EffectNumber = job.Options.FixedEffect;
}

void PrepareIncomingFrame(ConversionJob& job, size_t i)
{
    PreparePhotoFrame(job.Input.PhotoPaths[i], job.Input.RotationTexts[i], job.FrameWidth,
                      job.FrameHeight, job.RotationBuffer, job.Incoming);
    job.FrameRect = {0, 0, job.FrameWidth, job.FrameHeight};
    job.FittedRect = {0, 0, job.Incoming.Fitted.width(), job.Incoming.Fitted.height()};
}

void DrawTransitionFrame(ConversionJob& job, int progress)
{
    const effects::Rect r{0, 0, job.FrameWidth, job.FrameHeight};
    effects::EffectTable[job.EffectNumber].Proc(job.DisplayFrame, job.Incoming.Frame, r, 10, progress);
    pumpEvents(job);
}

void NextVideoFrame(ConversionJob& job, MclSource* source)
{
    if (job.Finished) {
        MclSourceFinished(source);
        return;
    }
    ++job.TransitionStep;
    if (job.TransitionStep <= job.TransitionFrames) {
        DrawTransitionFrame(job, (100 / job.TransitionFrames) * job.TransitionStep);
        pumpEvents(job);
        handOver(job, source);
        return;
    }
    if (job.HoldFramesLeft > 0) {
        --job.HoldFramesLeft;
        DrawTransitionFrame(job, 100);
        pumpEvents(job);
        handOver(job, source);
        return;
    }
    // The photo's display time is over: change to the next photo, or end after this frame.
    if (job.PhotoIndex + 1 >= job.Input.PhotoPaths.size()) {
        job.Finished = true;
        MclSourceSkip(source);
    }
    job.HoldFramesLeft = int32_t(RoundHalfEven(static_cast<long double>(job.SecondsPerPhoto) * job.FrameRate));
    DrawTransitionFrame(job, 100);
    pumpEvents(job);
    handOver(job, source);
    if (job.Finished)
        return;
    ++job.PhotoIndex;
    ChooseEffect(job);
    PrepareIncomingFrame(job, job.PhotoIndex);
    job.TransitionStep = 1;
}

} // namespace convert
