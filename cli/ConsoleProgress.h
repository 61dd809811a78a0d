#pragma once

#include "convert/ConversionObserver.h"

#include <chrono>
#include <cstdio>
#include <functional>

namespace base {
class StopSignals;
}

namespace cli {

// Reports a conversion on the terminal: a progress bar redrawn in place (frames, percent,
// frames per second, time left), or a plain line every few percent when the output is not
// a terminal. For a program that wraps this one, JsonLines writes one JSON object a frame
// instead: {"frame":N,"total":M,"fps":F,"eta":S}. Between frames it answers a signal that asks the
// program to end by stopping the run, as the window's Stop does.
class ConsoleProgress : public convert::ConversionObserver {
public:
    enum class Style { Bar, JsonLines };

    ConsoleProgress(FILE* out, Style style = Style::Bar);

    void planShown(const convert::ConversionPlan& plan) override;
    void frameEncoded(const MclImage* image, int frameNumber, int totalFrames) override;
    void pumpEvents() override;
    void warning(const std::string& text) override;
    void finish();

    // Calls stop once, at the first pump after one of the signals has come.
    void stopOnSignal(const base::StopSignals& signals, std::function<void()> stop);
    // The frames encoded so far.
    int framesDone() const { return framesDone_; }

private:
    void drawBar(int done, int totalFrames, double fps, double left);

    FILE* out_;
    Style style_;
    bool terminal_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastDraw_;
    int lastPercent_ = -1;
    bool barShown_ = false;
    int framesDone_ = 0;
    const base::StopSignals* signals_ = nullptr;
    std::function<void()> stop_;
};

} // namespace cli
