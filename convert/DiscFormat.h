#pragma once

// The two choices that pick an output profile: the disc the video is made for and the TV
// system it plays on. The output settings hold them; the conversion reads them.

#include <optional>
#include <string_view>

namespace convert {

enum class DiscFormat { VCD, SVCD, DVD };
enum class TvSystem { NTSC, PAL };

// The names the command line gives them: "vcd", "svcd", "dvd"; "ntsc", "pal". Any other text
// gives nothing.
std::optional<DiscFormat> DiscFormatNamed(std::string_view name);
std::optional<TvSystem> TvSystemNamed(std::string_view name);

} // namespace convert
