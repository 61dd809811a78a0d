#include "RunningJob.h"

#include "OutputProfile.h"
#include "VideoFrameSource.h"

namespace convert {

RunningJob::RunningJob(const ConversionInput& input, const ConversionPlan& plan,
                       const ConversionOptions& options, ConversionObserver& observer)
    : observer_(observer)
    , job_(input, plan, options, &observer)
    , session_({.Profile = SelectOutputProfile(input.Format, input.Tv),
                .OutputPath = input.OutputPath,
                .MusicPaths = input.MusicPaths,
                .PlaySeconds = plan.TotalSeconds,
                .BitExact = options.Seed.has_value(),
                .FadeOut = input.FadeOut},
               *this)
{
}

void RunningJob::nextFrame(MclSource* source, MclImage* image)
{
    NextVideoFrame(job_, source, image);
}

void RunningJob::frameEncoded(const MclImage* image, int frameNumber)
{
    observer_.frameEncoded(image, frameNumber, job_.TotalFrames);
}

std::vector<std::string> RunningJob::warnings() const
{
    std::vector<std::string> all = job_.PhotoWarnings;
    const std::vector<std::string>& music = session_.warnings();
    all.insert(all.end(), music.begin(), music.end());
    return all;
}

} // namespace convert
