#pragma once

#include "ConversionJob.h"
#include "EncoderSession.h"
#include "FrameFeed.h"

namespace convert {

// A conversion job being encoded: the job's state for one run and the encoder session that
// pulls the job's frames, both made afresh for the run and released together after it. The
// first photo is read before the encoder exists; its error comes out of the constructor.
class RunningJob final : private FrameFeed {
public:
    RunningJob(const ConversionInput& input, const ConversionPlan& plan,
               const ConversionOptions& options, ConversionObserver& observer);

    // Blocks until the file is written (or the run fails).
    MclResult run() { return session_.run(); }
    // Called while run() blocks: the file ends after the current frame.
    void stop() { session_.abort(); }
    // The photos shown with a grey part, then the music files that gave not all their sound.
    std::vector<std::string> warnings() const;

private:
    void nextFrame(MclSource* source, MclImage* image) override;
    void frameEncoded(const MclImage* image, int frameNumber) override;

    ConversionObserver& observer_;
    ConversionJob job_;
    EncoderSession session_; // released before the job, whose frames it pulls
};

} // namespace convert
