#include "ConversionJob.h"

#include "OutputProfile.h"
#include "VideoFrameSource.h"

namespace convert {
namespace {

// Photos read beyond the one coming in: two cover a photo that takes twice a photo's share
// of the run to decode. Two readers: a short run is mostly its photos' decoding.
constexpr PhotoReadAhead::Settings kPhotoReading{.Depth = 2, .Readers = 2};

} // namespace

ConversionJob::ConversionJob(const ConversionInput& input, const ConversionPlan& plan,
                             const ConversionOptions& options, ConversionObserver* observer)
    : Input(input)
    , Options(options)
    , Observer(observer)
    , SecondsPerPhoto(input.SecondsPerPhoto)
    , FrameRate(JobFrameRate(input.Tv))
    , FramesPerPhoto(plan.FramesPerPhoto)
    , HoldFramesLeft(plan.FramesPerPhoto)
    , FrameWidth(plan.FrameWidth)
    , FrameHeight(plan.FrameHeight)
    , TotalFrames(plan.TotalFrames)
{
    Photos = std::make_unique<PhotoReadAhead>(Input, FrameWidth, FrameHeight, kPhotoReading);
    ChooseEffect(*this);
    // The first photo is read before the encoder exists; the run starts from black.
    PrepareIncomingFrame(*this, 0);
    DisplayFrame = effects::FrameBitmap(FrameWidth, FrameHeight, 0);
}

} // namespace convert
