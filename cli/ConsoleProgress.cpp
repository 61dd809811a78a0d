/*
 * Turns the conversion's observer calls into output on one stream. planShown prints the plan's
 * summary line (bar style only) and starts the clock; frameEncoded works out frames per second and
 * time left from it, then either writes a JSON line or hands the figures to drawBar. drawBar
 * redraws one line in place with a carriage return on a terminal, and prints plain lines
 * elsewhere. finish ends a bar that was drawn, so later text starts on a fresh line. stopOnSignal
 * stores a stop callback that pumpEvents runs once after a signal arrives.
 */
#include "ConsoleProgress.h"

#include "base/StopSignals.h"

#include <string>
#include <unistd.h>

namespace cli {

// Whether the stream is a terminal is decided once, here, and picks between redrawing in place and
// printing plain lines.
ConsoleProgress::ConsoleProgress(FILE* out, Style style)
    : out_(out)
    , style_(style)
    , terminal_(isatty(fileno(out)) != 0)
{
}

void ConsoleProgress::planShown(const convert::ConversionPlan& plan)
{
    if (style_ == Style::Bar)
        std::fprintf(out_, "%s, %d x %d, %d frames, play time %s, %s\n", plan.ProfileName.c_str(),
                     plan.FrameWidth, plan.FrameHeight, plan.TotalFrames, plan.PlayTimeText.c_str(),
                     plan.ExpectedSizeText.c_str());
    // Elapsed time counts from the plan, not from construction. Setting lastDraw_ too means frames
    // in the first 100 ms are not drawn, unless one of them is the last.
    start_ = lastDraw_ = std::chrono::steady_clock::now();
}

void ConsoleProgress::frameEncoded(const MclImage*, int frameNumber, int totalFrames)
{
    // frameNumber counts from zero. Example: frameNumber 49 of 200 gives done 50; after 10 s that
    // is 5 fps and (200 - 50) / 5 = 30 s left.
    const int done = frameNumber + 1;
    framesDone_ = done;
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    // A zero elapsed time gives 0 fps, and 0 fps gives 0 s left, so neither division is by zero.
    const double fps = elapsed > 0 ? done / elapsed : 0;
    const double left = fps > 0 ? (totalFrames - done) / fps : 0;
    if (style_ == Style::JsonLines) {
        std::fprintf(out_, "{\"frame\":%d,\"total\":%d,\"fps\":%.2f,\"eta\":%.1f}\n", done,
                     totalFrames, fps, left);
        // Each line is flushed at once so a program reading the stream gets every frame as it is
        // encoded.
        std::fflush(out_);
        return;
    }
    drawBar(done, totalFrames, fps, left);
}

void ConsoleProgress::drawBar(int done, int totalFrames, double fps, double left)
{
    // The product is taken in 64 bits so done * 100 cannot overflow int; with no frames in total
    // the bar shows 100%.
    const int percent = totalFrames > 0 ? int(int64_t(done) * 100 / totalFrames) : 100;
    const auto now = std::chrono::steady_clock::now();
    if (terminal_) {
        // Redraws come at most every 100 ms, but the last frame is always drawn so the bar ends at
        // 100%.
        if (done != totalFrames && now - lastDraw_ < std::chrono::milliseconds(100))
            return;
        lastDraw_ = now;
        // Example: 45% fills 45 * 30 / 100 = 13 places with '#', and resize pads the other 17 with
        // '-'.
        const int width = 30, filled = percent * width / 100;
        std::string bar(size_t(filled), '#');
        bar.resize(size_t(width), '-');
        std::fprintf(out_, "\r[%s] %3d%%  %d/%d frames  %.0f fps  %.0f s left ", bar.c_str(),
                     percent, done, totalFrames, fps, left);
        std::fflush(out_);
        barShown_ = true;
    } else if (percent / 10 != lastPercent_ / 10 || done == totalFrames) {
        lastPercent_ = percent;
        std::fprintf(out_, "%3d%%  %d/%d frames  %.0f fps  %.0f s left\n", percent, done,
                     totalFrames, fps, left);
        std::fflush(out_);
    }
}

void ConsoleProgress::stopOnSignal(const base::StopSignals& signals, std::function<void()> stop)
{
    signals_ = &signals;
    stop_ = std::move(stop);
}

void ConsoleProgress::pumpEvents()
{
    if (signals_ && stop_ && signals_->received() != 0) {
        // stop_ is cleared before the call, so stop runs only once even if pumping goes on.
        std::function<void()> stop = std::move(stop_);
        stop_ = nullptr;
        stop();
    }
}

void ConsoleProgress::warning(const std::string& text)
{
    // Ends the bar line first so the warning is not appended to it.
    finish();
    std::fprintf(out_, "warning: %s\n", text.c_str());
}

void ConsoleProgress::finish()
{
    if (barShown_) {
        std::fputc('\n', out_);
        barShown_ = false;
    }
}

} // namespace cli
