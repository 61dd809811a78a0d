#pragma once

#include "AudioStream.h"
#include "MclEncoder.h"
#include "OutputFile.h"
#include "SoundTrackFeed.h"
#include "StreamPlan.h"
#include "VideoStream.h"

#include <atomic>
#include <string>
#include <vector>

namespace mcl {

// One run of MclConvert: pulls frames from the video source until it finishes (or an abort
// is asked for), lays the sound track under them, and finishes the file. Declared in the
// order of the objects' lives: the output file outlives both encoders.
class MclRun {
public:
    MclRun(const StreamPlan& plan, const MclCallbacks& callbacks,
           const std::atomic<bool>& abortRequested, std::vector<std::string>& warnings);

    MclResult run();

private:
    // Asks for and encodes one frame; false once the video has ended.
    bool nextFrame();
    // Brings the sound track up to the end of frame count frames.
    void soundUntilFrame(int64_t count);
    int64_t sampleAtFrame(int64_t count) const;
    // The sample up to which the sound can be encoded once the track reaches end: all of it,
    // except the stretch that a fade still to be placed may cover.
    int64_t encodableUntil(int64_t end);
    // Places the fade of the fading item, which stops at the item's end or at videoEnd.
    void placeFade(int64_t videoEnd);

    const MclCallbacks& callbacks_;
    const std::atomic<bool>& abortRequested_;
    OutputFile output_;
    VideoStream video_;
    AudioStream audio_;
    SoundTrackFeed feed_;
    int64_t frames_ = 0;
};

} // namespace mcl
