#pragma once

#include "ConversionJob.h"
#include "ReadyFrames.h"

#include "external/MclDef.h"

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace convert {

// The frames of a run, drawn and converted to the encoder's colours on a thread of their own
// while the encoder, on the run's thread, codes the frames before them. The worker makes the
// job (reading the first photo while the encoder and its file are set up), then answers the
// requests one after another into a small queue; a held picture is converted once and
// handed again by reference. The run's thread takes the answers in order: the observer's
// callbacks, pumpEvents among them, stay on that thread. An error of the worker (a photo that
// cannot be read) comes out of the request that it replaces, as before.
class FramePipeline {
public:
    FramePipeline(const ConversionInput& input, const ConversionPlan& plan,
                  const ConversionOptions& options);
    // Stops the worker (a photo being read is waited for).
    ~FramePipeline();
    FramePipeline(const FramePipeline&) = delete;
    FramePipeline& operator=(const FramePipeline&) = delete;

    // Answers one request of the encoder with the next ready frame, shared into image (the
    // session's image). pump runs twice per frame handed over, and every few milliseconds
    // while the frame is not ready yet.
    void nextFrame(MclSource* source, MclImage* image, const std::function<void()>& pump);
    // Stops the worker; after this the warnings can be read.
    void stop();
    // The photos shown with a grey part, among those of the frames handed over.
    std::vector<std::string> photoWarnings() const;

private:
    void work(ConversionInput input, ConversionPlan plan, ConversionOptions options);
    ReadyFrame produce();

    ReadyFrames ready_;
    std::optional<ConversionJob> job_; // the worker's; read by others only after stop()
    MclImagePtr converted_; // the worker's picture of DisplayFrame in the encoder's colours
    size_t warningsHandedOver_ = 0;
    bool finished_ = false;
    std::thread worker_;
};

} // namespace convert
