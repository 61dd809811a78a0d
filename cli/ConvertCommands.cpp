// The conversion commands: convert a slideshow to an MPEG file, or show its estimates.

#include "Commands.h"
#include "ConsoleProgress.h"
#include "DiscImageArgs.h"
#include "FitText.h"
#include "JsonText.h"
#include "Messages.h"
#include "Overwrite.h"
#include "SlideshowArgs.h"
#include "StandardOutput.h"

#include "base/StopSignals.h"
#include "convert/Conversion.h"
#include "convert/InputCheck.h"
#include "document/ProjectOutput.h"
#include "effects/EffectTable.h"
#include "imaging/DisplayFit.h"

#include <csignal>
#include <cstdio>

namespace cli {
namespace {

// "PATH: reason", one line per file that cannot be used, on the error stream.
void printProblems(const std::vector<convert::InputProblem>& problems)
{
    for (const convert::InputProblem& p : problems)
        std::fprintf(stderr, "%s\n", p.line().c_str());
}

// Builds a JSON array of the problems. The ", " separator goes in once the text holds more than
// the opening bracket. A Photo role gives "photo" and any other role gives "music".
std::string problemsJson(const std::vector<convert::InputProblem>& problems)
{
    std::string text = "[";
    for (const convert::InputProblem& p : problems) {
        text += text.size() > 1 ? ", " : "";
        text += "{\"file\": " + JsonString(p.path) + ", \"type\": "
            + JsonString(p.role == convert::InputProblem::Role::Photo ? "photo" : "music")
            + ", \"reason\": " + JsonString(p.detail) + "}";
    }
    return text + "]";
}

ConsoleProgress::Style progressStyle(const Args& args)
{
    // The default is "bar". Any value other than bar or json is a usage error, raised before any
    // work starts.
    const std::string style = args.value("--progress").value_or("bar");
    if (style != "bar" && style != "json")
        throw UsageError("--progress must be bar or json, not \"" + style + "\"");
    return style == "json" ? ConsoleProgress::Style::JsonLines : ConsoleProgress::Style::Bar;
}

} // namespace

int ConvertCommand(const Args& args)
{
    const convert::ConversionInput input = ParseSlideshowArgs(args, true);
    const std::optional<std::string> discImage = args.value("--disc-image");
    // These checks come before the conversion, so a bad image name or an MP4 format fails at once
    // rather than after a long encode.
    if (discImage) {
        if (convert::IsMp4(input.Format))
            throw UsageError("--disc-image makes a VCD, SVCD or DVD image; an MP4 file goes on "
                             "none of them");
        // The image is made from the MPEG file once it is written, so that file must have a path.
        if (WritesToStandardOutput(input.OutputPath))
            throw UsageError("--disc-image needs the MPEG as a file, not the standard output");
        CheckImageName(*discImage, input.Format);
    }
    convert::ConversionOptions options;
    if (auto seed = args.value("--seed"))
        options.Seed = parseSeed(*seed);
    options.BitExact = args.has("--bit-exact");
    // --effect is 0 when not given; otherwise it must lie from 1 to the effect count.
    options.FixedEffect = args.intValue("--effect", 0, 1, effects::EffectCount);
    const ConsoleProgress::Style style = progressStyle(args);

    const std::string& output = input.OutputPath;
    // Every refusal to overwrite comes before the run, including the disc image and its BIN file.
    RefuseTerminalOutput(output);
    FILE* messages = Messages();
    CheckOverwrite(output, args);
    if (discImage)
        CheckImageOverwrite(*discImage, input.Format, args);
    const std::string shownOutput = WritesToStandardOutput(output) ? "the standard output" : output;
    // The first Ctrl-C (or kill) stops the run as the window's Stop does: the file ends
    // after the current frame and is put in place. A second one ends the program at once.
    const base::StopSignals signals({SIGINT, SIGTERM});
    // Progress goes to the Messages stream, not stdout, which may carry the MPEG itself.
    ConsoleProgress progress(messages, style);
    convert::Conversion conversion(input, options, progress);
    // The lambda holds conversion by reference. That is valid because conversion outlives the run,
    // and pumpEvents calls the lambda only during it.
    progress.stopOnSignal(signals, [&conversion] { conversion.stop(); });
    try {
        conversion.run();
    } catch (const convert::InputProblems& e) {
        progress.finish();
        printProblems(e.problems());
        return 1;
    } catch (...) {
        progress.finish();
        throw;
    }
    progress.finish();
    const int frames = progress.framesDone();
    // When a signal stopped the run, the report gives the frame reached. "written" appears only if
    // at least one frame was encoded, no disc image is made, and the exit status is derived from
    // the signal.
    if (const int signal = signals.received()) {
        std::fprintf(stderr, "stopped at frame %d of %d%s\n", frames, conversion.plan().TotalFrames,
                     frames == 0 ? ": nothing written" : "");
        if (frames > 0)
            std::fprintf(messages, "written: %s\n", shownOutput.c_str());
        return base::StopSignals::ExitStatus(signal);
    }
    std::fprintf(messages, "written: %s\n", shownOutput.c_str());
    if (discImage) {
        // The image is built from the MPEG just written, with a chapter at every photo of the
        // plan.
        disc::MakeDiscImage(SlideshowImage(input, conversion.plan(), output, *discImage));
        std::fprintf(messages, "written: %s\n", discImage->c_str());
    }
    return 0;
}

int PlanCommand(const Args& args)
{
    const convert::ConversionInput input = ParseSlideshowArgs(args, false);
    // The plan command checks the inputs without converting. With --json the problems also go to
    // stdout as one JSON object, and the plain lines still go to stderr.
    const std::vector<convert::InputProblem> problems = convert::CheckInputs(input);
    if (!problems.empty()) {
        if (args.has("--json"))
            std::printf("{\"problems\": %s}\n", problemsJson(problems).c_str());
        printProblems(problems);
        return 1;
    }
    const convert::ConversionPlan p = convert::ComputePlan(input);
    // Drops the fixed prefix that ExpectedSizeText begins with, keeping only the size. The cut is
    // by the prefix's byte length, so the prefix here must match the one used when the text is
    // built.
    const std::string size = p.ExpectedSizeText.substr(std::string("预期文件大小：").size());
    // An MP4 frame has square pixels: it is shown as it is.
    const imaging::FittedSize shown = convert::IsMp4(input.Format)
        ? imaging::FittedSize{p.FrameWidth, p.FrameHeight}
        : imaging::DisplayBoxOf(p.FrameWidth, p.FrameHeight);
    const char* fit = document::FitWord(input.Fit);
    if (args.has("--json")) {
        // expectedBytes is cast to long long to match %lld whatever ExpectedBytes's own integer
        // type is.
        std::printf("{\"profile\": %s, \"width\": %d, \"height\": %d, \"framesPerPhoto\": %d, "
                    "\"totalFrames\": %d, \"totalSeconds\": %d, \"playTime\": %s, "
                    "\"expectedSize\": %s, \"expectedBytes\": %lld, \"fit\": \"%s\", "
                    "\"frameBox\": %s, \"displayBox\": %s}\n",
                    JsonString(p.ProfileName).c_str(), p.FrameWidth, p.FrameHeight,
                    p.FramesPerPhoto, p.TotalFrames, p.TotalSeconds,
                    JsonString(p.PlayTimeText).c_str(), JsonString(size).c_str(),
                    static_cast<long long>(p.ExpectedBytes), fit,
                    JsonSize({p.FrameWidth, p.FrameHeight}).c_str(), JsonSize(shown).c_str());
    } else {
        std::printf(
            "profile         %s\nframe size      %d x %d\nframes/photo    %d\n"
            "total frames    %d\nplay time       %s (%d s)\nexpected size   %s (%lld bytes)\n"
            "photo fit       %s (the frame is shown as %d x %d square pixels)\n",
            p.ProfileName.c_str(), p.FrameWidth, p.FrameHeight, p.FramesPerPhoto, p.TotalFrames,
            p.PlayTimeText.c_str(), p.TotalSeconds, size.c_str(),
            static_cast<long long>(p.ExpectedBytes), fit, shown.width, shown.height);
    }
    return 0;
}

} // namespace cli
