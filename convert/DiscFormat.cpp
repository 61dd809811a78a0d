/*
 * Maps the command line's lower-case words to format and TV-system values, and MP4 formats back to
 * their size word. Matching is exact, so "VCD" or " vcd" give nothing.
 */
#include "DiscFormat.h"

namespace convert {

std::optional<DiscFormat> DiscFormatNamed(std::string_view name)
{
    if (name == "vcd")
        return DiscFormat::VCD;
    if (name == "svcd")
        return DiscFormat::SVCD;
    if (name == "dvd")
        return DiscFormat::DVD;
    return std::nullopt;
}

std::optional<TvSystem> TvSystemNamed(std::string_view name)
{
    if (name == "ntsc")
        return TvSystem::NTSC;
    if (name == "pal")
        return TvSystem::PAL;
    return std::nullopt;
}

std::optional<DiscFormat> Mp4FormatOfSize(std::string_view size)
{
    if (size == "720p")
        return DiscFormat::Mp4Hd720;
    if (size == "1080p")
        return DiscFormat::Mp4Hd1080;
    return std::nullopt;
}

std::string_view Mp4SizeWord(DiscFormat format)
{
    switch (format) {
    case DiscFormat::Mp4Hd720:
        return "720p";
    case DiscFormat::Mp4Hd1080:
        return "1080p";
    default:
        // Every disc format, and any other value, gives an empty view.
        return {};
    }
}

} // namespace convert
