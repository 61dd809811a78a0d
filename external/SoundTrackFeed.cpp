/*
 * Feeds the audio queue from the audio source callback, item after item, and then with silence.
 * fill() reads the open item, asks for the next item when none is open, and writes silence once
 * the source is finished. queued_ counts every sample written, so an item's start and end are
 * sample positions in the track. Only the first item that asks for a fade-out is recorded as
 * FadingItem, and its end is set when it closes.
 */
#include "SoundTrackFeed.h"

#include "MclSource.h"
#include "ffmpeg/AvError.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace mcl {

namespace {

constexpr int kSilenceChunk = 4096;

} // namespace

SoundTrackFeed::SoundTrackFeed(const MclCallbacks& callbacks, const AudioFormat& format,
                               std::vector<std::string>& warnings)
    : callbacks_(callbacks)
    , format_(format)
    , warnings_(warnings)
{
    finished_ = callbacks.audioSource == nullptr; // no source: a silent track
}

void SoundTrackFeed::fill(AVAudioFifo* queue, int64_t count)
{
    while (count > 0) {
        if (reader_) {
            // A 0 means the item is used up. If readInto gives more than count, count goes
            // negative and the loop ends.
            const int got = reader_->readInto(queue);
            if (got == 0)
                closeItem();
            count -= got;
            queued_ += got;
        } else if (!finished_) {
            openNextItem();
        } else {
            appendSilence(queue, count);
            count = 0;
        }
    }
}

void SoundTrackFeed::finish()
{
    if (reader_)
        closeItem();
}

void SoundTrackFeed::openNextItem()
{
    MclSource request;
    callbacks_.audioSource(&request, index_, callbacks_.audioSourceContext);
    // A source that names no file has nothing more to give either.
    if (request.finished || request.file.empty()) {
        finished_ = true;
        return;
    }
    try {
        reader_.emplace(request.file, format_, request.startTime, request.lenTime, warnings_);
        if (request.fadeOutTime > 0 && !fading_)
            fading_
                = FadingItem{.start = queued_,
                             .fadeLength = std::llround(request.fadeOutTime * format_.sampleRate)};
    } catch (const std::runtime_error& error) {
        // A music file that is not sound adds nothing; the video goes on.
        warnings_.push_back(error.what());
        if (callbacks_.audioNotify)
            callbacks_.audioNotify(callbacks_.audioNotifyContext, index_, 0.0);
        // The failed item still uses up its index, so the next request asks for the item after it.
        ++index_;
    }
}

void SoundTrackFeed::closeItem()
{
    const double seconds = reader_->secondsGiven();
    reader_.reset();
    // Set only when the fading item itself closes; later items find its end already set and leave
    // it alone.
    if (fading_ && fading_->end == FadingItem::kStillPlaying)
        fading_->end = queued_;
    if (callbacks_.audioNotify)
        callbacks_.audioNotify(callbacks_.audioNotifyContext, index_, seconds);
    ++index_;
}

void SoundTrackFeed::appendSilence(AVAudioFifo* queue, int64_t count)
{
    if (!silence_) {
        silence_ = av::allocFrame();
        silence_->format = format_.sampleFormat;
        silence_->sample_rate = format_.sampleRate;
        // One chunk of silence is built once and written again and again, up to 4096 samples at a
        // time: a count of 10000 writes 4096, 4096 and 1808.
        silence_->nb_samples = kSilenceChunk;
        av_channel_layout_default(&silence_->ch_layout, format_.channels);
        av::check(av_frame_get_buffer(silence_.get(), 0), "allocating silence");
        av::check(av_samples_set_silence(silence_->extended_data, 0, kSilenceChunk,
                                         format_.channels, format_.sampleFormat),
                  "making silence");
    }
    while (count > 0) {
        const int chunk = static_cast<int>(std::min<int64_t>(count, kSilenceChunk));
        if (av_audio_fifo_write(queue, reinterpret_cast<void**>(silence_->extended_data), chunk)
            < chunk)
            throw std::runtime_error("queueing silence: out of memory");
        count -= chunk;
        queued_ += chunk;
    }
}

} // namespace mcl
