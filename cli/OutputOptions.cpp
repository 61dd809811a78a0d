/*
 * Reads the shared output options from parsed arguments into output settings. ApplyOutputOptions
 * calls the private parsers in turn, and only an option that is present changes its setting, so a
 * project's values or the defaults survive. A bad value throws UsageError quoting the text given.
 * Problems found in a project's settings are printed as warnings on the messages stream.
 */
#include "OutputOptions.h"

#include "Messages.h"

#include <cstdio>

namespace cli {
namespace {

// --format and --size together: "mp4" takes the size (1080p without one); a disc has none.
// Without --format, --size changes the size of an MP4 format already chosen (a project's).
std::optional<convert::DiscFormat> parseFormat(const Args& args, convert::DiscFormat current)
{
    const std::optional<std::string> text = args.value("--format");
    const std::optional<std::string> size = args.value("--size");
    if (!text && !size)
        return std::nullopt;
    // The size is checked before the format, so "--format dvd --size 4k" reports the bad size
    // first.
    if (size && !convert::Mp4FormatOfSize(*size))
        throw UsageError("--size must be 720p or 1080p, not \"" + *size + "\"");
    // Any --format other than mp4 names a disc, and a disc cannot take a --size.
    if (text && *text != "mp4") {
        const auto format = convert::DiscFormatNamed(*text);
        if (!format)
            throw UsageError("--format must be vcd, svcd, dvd or mp4, not \"" + *text + "\"");
        if (size)
            throw UsageError("--size is for --format mp4; a " + *text
                             + " disc has its own frame size");
        return format;
    }
    // Here --size was given without --format. It is accepted only when the current format is
    // already MP4, so a project stored as dvd with --size 720p is refused.
    if (!text && !convert::IsMp4(current))
        throw UsageError("--size is for --format mp4");
    // This is reached with --format mp4, with or without a size, or with --size alone on an MP4
    // format; "--format mp4" alone gives 1080p.
    return convert::Mp4FormatOfSize(size.value_or("1080p"));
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
    // Giving both flags of a pair is an error, not a case where the last one wins.
    if (args.has(on) && args.has(off))
        throw UsageError("give " + on + " or " + off + ", not both");
    // When neither flag is given, the setting is left as it was; "--no-fade" alone sets FadeOut to
    // false.
    if (args.has(on) || args.has(off))
        setting = args.has(on);
}

} // namespace

void ApplyOutputOptions(const Args& args, document::OutputSettings& settings)
{
    if (const auto format = parseFormat(args, settings.Format))
        settings.SelectFormat(*format);
    if (const auto tv = args.value("--tv"))
        settings.SelectTvSystem(parseTv(*tv));
    // The current value is passed as the fallback, with the bounds 1 and 60.
    settings.SecondsPerPhoto = args.intValue("--seconds", settings.SecondsPerPhoto, 1, 60);
    if (const auto fit = args.value("--fit"))
        settings.Fit = parseFit(*fit);
    applySwitch(args, "--fade", "--no-fade", settings.FadeOut);
    applySwitch(args, "--exif-rotation", "--no-exif-rotation", settings.ExifRotation);
}

void WarnAboutProjectSettings(const std::vector<std::string>& problems)
{
    for (const std::string& line : problems)
        std::fprintf(Messages(), "warning: %s\n", line.c_str());
}

} // namespace cli
