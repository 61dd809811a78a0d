/*
 * Drives one conversion. run() writes the header. nextFrame() then asks the video callback for
 * each frame, and before encoding it soundUntilFrame() tops the audio queue up to that frame's end
 * sample and encodes whatever no pending fade can still change. When the video ends, the sound is
 * filled to the last frame's end and the fade is placed. Then the audio encoder, the video encoder
 * and the file are finished, in that order. frames_ counts the frames encoded so far, and
 * sampleAtFrame() turns it into every sample position used here.
 */
#include "MclRun.h"

#include "MclSource.h"

#include <algorithm>
#include <stdexcept>

namespace mcl {

MclRun::MclRun(const StreamPlan& plan, const MclCallbacks& callbacks,
               const std::atomic<bool>& abortRequested, std::vector<std::string>& warnings)
    : callbacks_(callbacks)
    , abortRequested_(abortRequested)
    , output_(plan.path, *plan.layout, plan.bitExact)
    , video_(output_, plan.video, plan.bitExact)
    , audio_(output_, plan.audio, plan.bitExact)
    , feed_(callbacks, audio_.format(), warnings)
{
}

MclResult MclRun::run()
{
    output_.writeHeader();
    while (!abortRequested_ && nextFrame()) { }
    if (frames_ == 0) {
        if (abortRequested_)
            return MclResult::Aborted; // nothing to keep: the unfinished file goes away
        throw std::runtime_error(output_.path() + ": the video source gave no frame");
    }
    // The sound track ends with the video. For example, with a video time base of 1/25 and 48000
    // Hz, 100 frames give sample 192000.
    const int64_t end = sampleAtFrame(frames_);
    // The count can be 0 or negative when the queue already holds enough; fill() then reads
    // nothing.
    feed_.fill(audio_.queue(), end - audio_.samplesAvailable());
    feed_.finish();
    // stop is the earlier of the item's end and the video's end, so an item still sounding when
    // the video ends fades out before it.
    placeFade(end);
    audio_.finish(end);
    video_.flush();
    output_.finish();
    return abortRequested_ ? MclResult::Aborted : MclResult::Finished;
}

bool MclRun::nextFrame()
{
    MclSource request;
    callbacks_.videoSource(&request, callbacks_.videoSourceContext);
    if (request.finished)
        return false;
    if (request.skip)
        return true; // its frame is not part of the video; the next request ends it
    if (!request.image) {
        if (abortRequested_)
            return false;
        throw std::logic_error("the video source gave no picture for frame "
                               + std::to_string(frames_));
    }
    // The sound is brought to the end of this frame (count frames_ + 1) before the picture is
    // encoded.
    soundUntilFrame(frames_ + 1);
    video_.encode(*request.image, frames_, request.groupStart);
    if (callbacks_.videoNotify)
        callbacks_.videoNotify(callbacks_.videoNotifyContext, request.image,
                               static_cast<int>(frames_));
    ++frames_;
    return true;
}

void MclRun::soundUntilFrame(int64_t count)
{
    const int64_t end = sampleAtFrame(count);
    // This is negative when the queue already holds more than end; then no item is read.
    const int64_t missing = end - audio_.samplesAvailable();
    if (missing > 0)
        feed_.fill(audio_.queue(), missing);
    audio_.encodeUntil(encodableUntil(end));
}

int64_t MclRun::encodableUntil(int64_t end)
{
    const std::optional<SoundTrackFeed::FadingItem>& item = feed_.fadingItem();
    if (!item)
        return end;
    // The item has already stopped by end, so its fade is fixed now and every sample up to end can
    // be encoded.
    if (item->end <= end) {
        placeFade(end);
        return end;
    }
    // The item stops at end or later, so its fade cannot begin before end - fadeLength: the
    // samples from there wait in the queue until the fade is known.
    return end - item->fadeLength;
}

void MclRun::placeFade(int64_t videoEnd)
{
    const std::optional<SoundTrackFeed::FadingItem>& item = feed_.fadingItem();
    if (!item)
        return;
    // At 48000 Hz, take an item from sample 0 to 480000 with a 96000-sample fade, under a video
    // ending at 300000: the fade runs from 204000 to 300000. A fade longer than the item starts at
    // item->start.
    const int64_t stop = std::min(item->end, videoEnd);
    audio_.setFade(FadeSpan{.begin = std::max(item->start, stop - item->fadeLength), .end = stop});
}

int64_t MclRun::sampleAtFrame(int64_t count) const
{
    // av_rescale_q rounds to the nearest sample.
    return av_rescale_q(count, video_.timeBase(), AVRational{1, audio_.format().sampleRate});
}

} // namespace mcl
