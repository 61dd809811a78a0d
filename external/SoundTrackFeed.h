#pragma once

#include "AudioFormat.h"
#include "AudioReader.h"
#include "MclEncoder.h"

#include <optional>
#include <string>
#include <vector>

namespace mcl {

// The sound track as the audio source lays it out: music items one after the other, each
// asked for when the one before is used up, then silence once the source has finished.
class SoundTrackFeed {
public:
    SoundTrackFeed(const MclCallbacks& callbacks, const AudioFormat& format,
                   std::vector<std::string>& warnings);

    // Appends count samples of the track to queue.
    void fill(AVAudioFifo* queue, int64_t count);
    // Reports the item still being read as done (the video has ended).
    void finish();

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
    av::FramePtr silence_;
};

} // namespace mcl
