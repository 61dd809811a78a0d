/*
 * The session pulls frames through this object as its FrameFeed while run() blocks: nextFrame
 * hands each request to the pipeline, which gets the observer's pumpEvents as its callback, and
 * frameEncoded reports progress against the plan's total frame count.
 */
#include "RunningJob.h"

#include "OutputProfile.h"

namespace convert {

RunningJob::RunningJob(std::unique_ptr<FramePipeline> frames, const ConversionInput& input,
                       const ConversionPlan& plan, const ConversionOptions& options,
                       ConversionObserver& observer)
    : observer_(observer)
    , totalFrames_(plan.TotalFrames)
    , frames_(std::move(frames))
    , session_({.Profile = SelectOutputProfile(input.Format, input.Tv),
                .OutputPath = input.OutputPath,
                .MusicPaths = input.MusicPaths,
                .PlaySeconds = plan.TotalSeconds,
                .BitExact = options.BitExact,
                .FadeOut = input.FadeOut},
               *this)
{
}

MclResult RunningJob::run()
{
    // The destructor runs on a normal return and on an exception alike, so the pipeline's worker
    // is always stopped when run() ends.
    struct StopFrames { // the worker stops however the run ends
        FramePipeline& frames;
        ~StopFrames() { frames.stop(); }
    } stopFrames{*frames_};
    return session_.run();
}

void RunningJob::nextFrame(MclSource* source, MclImage* image)
{
    frames_->nextFrame(source, image, [this] { observer_.pumpEvents(); });
}

void RunningJob::frameEncoded(const MclImage* image, int frameNumber)
{
    observer_.frameEncoded(image, frameNumber, totalFrames_);
}

std::vector<std::string> RunningJob::warnings() const
{
    // Photo warnings come first, then the session's music warnings.
    std::vector<std::string> all = frames_->photoWarnings();
    const std::vector<std::string>& music = session_.warnings();
    all.insert(all.end(), music.begin(), music.end());
    return all;
}

} // namespace convert
