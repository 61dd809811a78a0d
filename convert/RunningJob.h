#pragma once

#include "EncoderSession.h"
#include "FrameFeed.h"
#include "FramePipeline.h"

#include <memory>

namespace convert {

// A conversion job being encoded: the frame pipeline that draws the job's frames on a thread
// of its own and the encoder session that pulls them, both made afresh for the run and
// released together after it. The first photo is read while the files are checked and the
// encoder is set up; its error comes out of run().
class RunningJob final : private FrameFeed {
public:
    // frames: the run's frame pipeline, already started (see FramePipeline).
    RunningJob(std::unique_ptr<FramePipeline> frames, const ConversionInput& input,
               const ConversionPlan& plan, const ConversionOptions& options,
               ConversionObserver& observer);

    // Blocks until the file is written (or the run fails).
    MclResult run();
    // Called while run() blocks: the file ends after the current frame.
    void stop() { session_.abort(); }
    // The photos shown with a grey part, then the music files that gave not all their sound.
    std::vector<std::string> warnings() const;

private:
    void nextFrame(MclSource* source, MclImage* image) override;
    void frameEncoded(const MclImage* image, int frameNumber) override;

    ConversionObserver& observer_;
    int32_t totalFrames_;
    std::unique_ptr<FramePipeline> frames_;
    EncoderSession session_; // released before the pipeline, whose frames it pulls
};

} // namespace convert
