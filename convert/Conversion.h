#pragma once

#include "ConversionInput.h"
#include "ConversionObserver.h"
#include "ConversionPlan.h"

#include "external/MclDef.h"

#include <string>
#include <vector>

namespace convert {

class RunningJob;

// One conversion: run() makes the encoder pull every frame and music file and blocks until
// the file is written, after checking every photo and music file (CheckInputs: problems
// found there are thrown together as InputProblems before anything is written); stop(),
// called from the observer's event pump while run() blocks, makes the run end early with a
// complete, shorter file. Errors (a photo that cannot be read, an output that cannot be
// written, an output that is one of the run's own files) come out of run() as exceptions
// after everything was released; no file is left behind for them. Each run starts from the
// input alone.
class Conversion {
public:
    Conversion(ConversionInput input, ConversionOptions options, ConversionObserver& observer);

    const ConversionPlan& plan() const { return plan_; }
    MclResult run();
    void stop();
    bool running() const { return running_ != nullptr; }
    // Warnings of the last run (music files that gave no or only part of their sound).
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    ConversionInput input_;
    ConversionOptions options_;
    ConversionPlan plan_;
    ConversionObserver& observer_;
    RunningJob* running_ = nullptr; // the job of the run in progress, for stop()
    std::vector<std::string> warnings_;
};

} // namespace convert
