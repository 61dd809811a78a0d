#include "OutputOptions.h"

#include <cstdio>

namespace cli {
namespace {

convert::DiscFormat parseFormat(const std::string& text)
{
    if (const auto format = convert::DiscFormatNamed(text))
        return *format;
    throw UsageError("--format must be vcd, svcd or dvd, not \"" + text + "\"");
}

convert::TvSystem parseTv(const std::string& text)
{
    if (const auto tv = convert::TvSystemNamed(text))
        return *tv;
    throw UsageError("--tv must be ntsc or pal, not \"" + text + "\"");
}

convert::FitMode parseFit(const std::string& text)
{
    if (text == "display")
        return convert::FitMode::Display;
    if (text == "pixels")
        return convert::FitMode::Pixels;
    throw UsageError("--fit must be display or pixels, not \"" + text + "\"");
}

// Sets a switch from its pair of flags when one is given.
void applySwitch(const Args& args, const std::string& on, const std::string& off, bool& setting)
{
    if (args.has(on) && args.has(off))
        throw UsageError("give " + on + " or " + off + ", not both");
    if (args.has(on) || args.has(off))
        setting = args.has(on);
}

} // namespace

const std::vector<std::string>& OutputValueOptions()
{
    static const std::vector<std::string> options
        = {"-o", "--format", "--tv", "--seconds", "--fit"};
    return options;
}

const std::vector<std::string>& OutputFlags()
{
    static const std::vector<std::string> flags
        = {"--fade", "--no-fade", "--exif-rotation", "--no-exif-rotation"};
    return flags;
}

void ApplyOutputOptions(const Args& args, document::OutputSettings& settings)
{
    if (const auto format = args.value("--format"))
        settings.SelectFormat(parseFormat(*format));
    if (const auto tv = args.value("--tv"))
        settings.SelectTvSystem(parseTv(*tv));
    settings.SecondsPerPhoto = args.intValue("--seconds", settings.SecondsPerPhoto, 1, 60);
    if (const auto fit = args.value("--fit"))
        settings.Fit = parseFit(*fit);
    applySwitch(args, "--fade", "--no-fade", settings.FadeOut);
    applySwitch(args, "--exif-rotation", "--no-exif-rotation", settings.ExifRotation);
}

void WarnAboutProjectSettings(const std::vector<std::string>& problems)
{
    for (const std::string& line : problems)
        std::fprintf(stderr, "warning: %s\n", line.c_str());
}

} // namespace cli
