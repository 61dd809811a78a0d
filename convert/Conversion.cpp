#include "Conversion.h"

#include "InputCheck.h"
#include "OutputOverInput.h"
#include "RunningJob.h"

#include "effects/EffectTable.h"

#include <stdexcept>

namespace convert {
namespace {

// Points the conversion at the job it runs for as long as the run lasts, so that stop()
// reaches it.
class RunInProgress {
public:
    RunInProgress(RunningJob*& running, RunningJob& job)
        : running_(running)
    {
        running_ = &job;
    }
    ~RunInProgress() { running_ = nullptr; }
    RunInProgress(const RunInProgress&) = delete;
    RunInProgress& operator=(const RunInProgress&) = delete;

private:
    RunningJob*& running_;
};

} // namespace

Conversion::Conversion(ConversionInput input, ConversionOptions options,
                       ConversionObserver& observer)
    : input_(std::move(input))
    , options_(options)
    , observer_(observer)
{
    if (input_.PhotoPaths.empty())
        throw std::invalid_argument("no photos to convert");
    if (input_.RotationTexts.size() != input_.PhotoPaths.size())
        input_.RotationTexts.resize(input_.PhotoPaths.size());
    if (options_.FixedEffect < 0 || options_.FixedEffect > effects::EffectCount)
        throw std::invalid_argument("effect number " + std::to_string(options_.FixedEffect)
                                    + " is not in 1.." + std::to_string(effects::EffectCount));
    plan_ = ComputePlan(input_);
}

MclResult Conversion::run()
{
    if (running())
        throw std::logic_error("a conversion is already running");
    RefuseOutputOverInput(input_);
    warnings_.clear();
    // The first photo is read on the frames' thread while every file is checked here; no
    // frame is encoded before the check: a run does not fail half-way for a photo that was
    // never there.
    auto frames = std::make_unique<FramePipeline>(input_, plan_, options_);
    std::vector<InputProblem> problems = CheckInputs(input_);
    if (!problems.empty())
        throw InputProblems(std::move(problems));
    observer_.planShown(plan_);
    RunningJob job(std::move(frames), input_, plan_, options_, observer_);
    const RunInProgress inProgress(running_, job);
    const MclResult result = job.run();
    warnings_ = job.warnings();
    for (const std::string& w : warnings_)
        observer_.warning(w);
    return result;
}

void Conversion::stop()
{
    if (running_)
        running_->stop();
}

} // namespace convert
