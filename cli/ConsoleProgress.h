#pragma once

#include "convert/ConversionObserver.h"

#include <chrono>
#include <cstdio>

namespace cli {

// Reports a conversion on the terminal: a progress bar redrawn in place (frames, percent,
// frames per second, time left), or a plain line every few percent when the output is not
// a terminal.
class ConsoleProgress : public convert::ConversionObserver {
public:
    explicit ConsoleProgress(FILE* out);

    void planShown(const convert::ConversionPlan& plan) override;
    void frameEncoded(const MclImage* image, int frameNumber, int totalFrames) override;
    void warning(const std::string& text) override;
    void finish();

private:
    FILE* out_;
    bool terminal_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastDraw_;
    int lastPercent_ = -1;
    bool barShown_ = false;
};

} // namespace cli
