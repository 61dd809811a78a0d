#pragma once

#include "ConversionJob.h"

namespace convert {

// One conversion: run() makes the encoder pull every frame and music file and blocks until
// the file is written; stop(), called from the observer's event pump while run() blocks,
// makes the run end early with a complete, shorter file. Errors (a photo that cannot be
// read, an output that cannot be written) come out of run() as exceptions after everything
// was released; no file is left behind for them.
class Conversion {
public:
    Conversion(ConversionInput input, ConversionOptions options, ConversionObserver& observer);

    const ConversionPlan& plan() const { return plan_; }
    MclResult run();
    void stop();
    bool running() const { return job_.Encoder != nullptr; }
    // Warnings of the last run (music files that gave no or only part of their sound).
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    ConversionJob job_;
    ConversionPlan plan_;
    ConversionObserver& observer_;
    std::vector<std::string> warnings_;
};

} // namespace convert
