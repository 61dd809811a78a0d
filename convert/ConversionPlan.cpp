/*
 * Derives a run's frame size, frame counts, play time and expected file size from its format, TV
 * system, photo count and seconds per photo alone.
 */
#include "ConversionPlan.h"

#include "Estimates.h"
#include "OutputProfile.h"

namespace convert {

ConversionPlan ComputePlan(const ConversionInput& input)
{
    const OutputProfile& profile = SelectOutputProfile(input.Format, input.Tv);
    const double rate = JobFrameRate(input.Tv);
    ConversionPlan plan;
    plan.ProfileName = profile.Name;
    plan.FrameWidth = profile.FrameWidth;
    plan.FrameHeight = profile.FrameHeight;
    // Hold frames are rounded half-even: 5 seconds at a rate of 25 gives 125, and a product ending
    // in .5 goes to the even neighbour.
    plan.FramesPerPhoto
        = int32_t(RoundHalfEven(static_cast<long double>(input.SecondsPerPhoto) * rate));
    plan.TotalFrames = TotalFrames(int32_t(input.PhotoPaths.size()), plan.FramesPerPhoto);
    plan.TotalSeconds = TotalSeconds(plan.TotalFrames, rate);
    plan.PlayTimeText = PlayTimeText(plan.TotalSeconds);
    // The byte count and its text come from the same frame total, rate and profile rate, so they
    // agree.
    plan.ExpectedBytes = ExpectedSizeBytes(plan.TotalFrames, rate, profile.BytesPerSecond);
    plan.ExpectedSizeText = ExpectedSizeText(plan.TotalFrames, rate, profile.BytesPerSecond);
    return plan;
}

} // namespace convert
