/*
 * Draws frames on a worker thread into a bounded queue of four, which the encoder's thread drains
 * in order. The worker first builds the job, then loops on produce, which advances the job and
 * shares the converted picture into a fresh image. nextFrame pops with a 20 ms wait and pumps
 * events in between. Errors travel as queued frames and are rethrown on the encoder's thread. stop
 * closes the queue and joins, after which the job's warnings can be read.
 */
#include "FramePipeline.h"

#include "VideoFrameSource.h"

#include <chrono>

namespace convert {
namespace {

// Frames drawn ahead of the encoder: enough to cover a frame that takes longer to draw than
// the others, few enough to keep memory small.
constexpr size_t kReadyFrames = 4;
// How long the run's thread waits for a frame before it lets the window handle its events.
constexpr std::chrono::milliseconds kPumpInterval{20};

} // namespace

FramePipeline::FramePipeline(const ConversionInput& input, const ConversionPlan& plan,
                             const ConversionOptions& options)
    : ready_(kReadyFrames)
    , converted_(MclImgCreate())
{
    MclImgRedim(converted_.get(), plan.FrameWidth, plan.FrameHeight, 24);
    // Input, plan and options are passed by value into work, so the worker keeps its own copies.
    worker_ = std::thread(&FramePipeline::work, this, input, plan, options);
}

FramePipeline::~FramePipeline()
{
    stop();
}

void FramePipeline::stop()
{
    ready_.close();
    if (worker_.joinable())
        worker_.join();
}

void FramePipeline::work(ConversionInput input, ConversionPlan plan, ConversionOptions options)
{
    try {
        // If the first photo cannot be read, the exception is queued as a frame, so the first
        // request rethrows it.
        job_.emplace(input, plan, options, nullptr);
    } catch (...) {
        ReadyFrame failed;
        failed.Error = std::current_exception();
        ready_.push(std::move(failed));
        return;
    }
    for (;;) {
        ReadyFrame frame = produce();
        // The worker stops after an error or the finished answer, or when push fails because stop
        // closed the queue.
        const bool last = frame.Error || frame.Answer.Finished;
        if (!ready_.push(std::move(frame)) || last)
            return;
    }
}

ReadyFrame FramePipeline::produce()
{
    ReadyFrame frame;
    try {
        frame.Answer = AdvanceJob(*job_);
        if (!frame.Answer.Finished) {
            RefreshImage(*job_, converted_.get());
            frame.Picture = MclImgCreate();
            // Each queued frame gets its own image that shares converted_'s picture rather than
            // holding it.
            MclImgShare(frame.Picture.get(), converted_.get());
        }
    } catch (...) {
        frame.Error = std::current_exception();
    }
    // The warning count at this frame tells nextFrame how many warnings belong to frames already
    // handed over.
    frame.WarningCount = job_->PhotoWarnings.size();
    return frame;
}

void FramePipeline::nextFrame(MclSource* source, MclImage* image, const std::function<void()>& pump)
{
    // Once the finished answer has come, later requests finish the source without touching the
    // queue.
    if (finished_) {
        MclSourceFinished(source);
        return;
    }
    ReadyFrame frame;
    // Each failed 20 ms wait lets the window handle its events, so stop can come in while the
    // worker is busy.
    while (!ready_.pop(frame, kPumpInterval))
        pump();
    if (frame.Error)
        std::rethrow_exception(frame.Error);
    warningsHandedOver_ = frame.WarningCount;
    if (frame.Answer.Finished) {
        finished_ = true;
        MclSourceFinished(source);
        return;
    }
    pump();
    pump();
    MclImgShare(image, frame.Picture.get());
    MclSourceSetImage(source, image);
    if (frame.Answer.Skip)
        MclSourceSkip(source);
}

std::vector<std::string> FramePipeline::photoWarnings() const
{
    if (!job_)
        return {};
    const std::vector<std::string>& all = job_->PhotoWarnings;
    // Only the warnings of frames already handed over are returned, capped at the list's length.
    return {all.begin(), all.begin() + std::ptrdiff_t(std::min(warningsHandedOver_, all.size()))};
}

} // namespace convert
