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

} // namespace convert
