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

// Draws the current effect at progress 100, the held picture. Drawing it again changes no
// pixel (every effect at 100 gives the same picture from its own result), so once the
// Display holds it the hold only lets the window breathe.
void drawHeldPicture(ConversionJob& job)
{
    if (job.HoldSettled) {
        pumpEvents(job);
        return;
    }
    DrawTransitionFrame(job, 100);
    job.HoldSettled = true;
}

void handOver(ConversionJob& job, MclSource* source, MclImage* image)
{
    RefreshImage(job, image);
    MclSourceSetImage(source, image);
}

} // namespace

void ChooseEffect(ConversionJob& job)
{
    if (job.Options.Seed)
        effects::RandSeed = *job.Options.Seed + uint32_t(job.PhotoIndex);
    else
        effects::Randomize();
    job.EffectNumber = int(effects::Random(effects::EffectCount)) + 1;
    if (job.Options.FixedEffect != 0)
        job.EffectNumber = job.Options.FixedEffect;
}

void PrepareIncomingFrame(ConversionJob& job, size_t i)
{
    job.Incoming = job.Photos->take(i); // the loader's error, if any, comes out here
    if (!job.Incoming.Warning.empty())
        job.PhotoWarnings.push_back(job.Incoming.Warning);
    job.FrameRect = {0, 0, job.FrameWidth, job.FrameHeight};
    job.FittedRect = {0, 0, job.Incoming.Fitted.width(), job.Incoming.Fitted.height()};
}

void RefreshImage(ConversionJob& job, MclImage* image)
{
    if (job.ConvertedImage == image && job.ConvertedDrawing == job.DisplayDrawing)
        return;
    MclDIBToImg(image, job.DisplayFrame);
    job.ConvertedImage = image;
    job.ConvertedDrawing = job.DisplayDrawing;
}

void DrawTransitionFrame(ConversionJob& job, int progress)
{
    ++job.DisplayDrawing;
    const effects::Rect r{0, 0, job.FrameWidth, job.FrameHeight};
    effects::EffectTable[job.EffectNumber].Proc(job.DisplayFrame, job.Incoming.Frame, r, 10,
                                                progress);
    pumpEvents(job);
}

FrameAnswer AdvanceJob(ConversionJob& job)
{
    if (job.Finished)
        return {.Finished = true};
    ++job.TransitionStep;
    if (job.TransitionStep <= job.TransitionFrames) {
        const int progress = (100 / job.TransitionFrames) * job.TransitionStep;
        DrawTransitionFrame(job, progress);
        job.HoldSettled = progress == 100;
        pumpEvents(job);
        // The change frame counted as step 1, so step 2 is the photo's first frame of its own:
        // a group of pictures starts there, where the DVD's chapter for the photo begins.
        return {.StartsGroup = job.TransitionStep == 2 && job.PhotoIndex > 0};
    }
    if (job.HoldFramesLeft > 0) {
        --job.HoldFramesLeft;
        drawHeldPicture(job);
        pumpEvents(job);
        return {};
    }
    // The photo's display time is over: change to the next photo, or end after this frame.
    const bool last = job.PhotoIndex + 1 >= job.Input.PhotoPaths.size();
    job.Finished = last;
    job.HoldFramesLeft
        = int32_t(RoundHalfEven(static_cast<long double>(job.SecondsPerPhoto) * job.FrameRate));
    drawHeldPicture(job);
    pumpEvents(job);
    if (!last) {
        ++job.PhotoIndex;
        ChooseEffect(job);
        PrepareIncomingFrame(job, job.PhotoIndex);
        job.HoldSettled = false;
        job.TransitionStep = 1;
    }
    return {.Skip = last};
}

void NextVideoFrame(ConversionJob& job, MclSource* source, MclImage* image)
{
    const FrameAnswer answer = AdvanceJob(job);
    if (answer.Finished) {
        MclSourceFinished(source);
        return;
    }
    handOver(job, source, image);
    if (answer.Skip)
        MclSourceSkip(source);
    if (answer.StartsGroup)
        MclSourceStartGroup(source);
}

} // namespace convert
