#pragma once

#include "AudioFormat.h"
#include "AudioReader.h"
#include "MclEncoder.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace mcl {

// The sound track as the audio source lays it out: music items one after the other, each
// asked for when the one before is used up, then silence once the source has finished.
class SoundTrackFeed {
public:
    // The item that the audio source asked to fade out: where it starts in the track, where
    // it stopped (kStillPlaying while it is read) and the fade's length, in samples.
    struct FadingItem {
        static constexpr int64_t kStillPlaying = std::numeric_limits<int64_t>::max();
        int64_t start = 0;
        int64_t end = kStillPlaying;
        int64_t fadeLength = 0;
    };

    SoundTrackFeed(const MclCallbacks& callbacks, const AudioFormat& format,
                   std::vector<std::string>& warnings);

    // Appends count samples of the track to queue.
    void fill(AVAudioFifo* queue, int64_t count);
    // Reports the item still being read as done (the video has ended).
    void finish();
    // The item to fade out, once the audio source has named one.
    const std::optional<FadingItem>& fadingItem() const { return fading_; }

private:
    void openNextItem();
    void closeItem();
    void appendSilence(AVAudioFifo* queue, int64_t count);

    const MclCallbacks& callbacks_;
    AudioFormat format_;
    std::vector<std::string>& warnings_;
    std::optional<AudioReader> reader_;
    int index_ = 0; // the item asked for next
    bool finished_ = false;
    int64_t queued_ = 0; // samples of the track appended so far
    std::optional<FadingItem> fading_;
    av::FramePtr silence_;
};

} // namespace mcl
