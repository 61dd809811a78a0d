#pragma once

// The two choices that pick an output profile: the disc the video is made for (or an MP4 file
// at one of two HD sizes) and the TV system it plays on, whose frame rate the MP4 files keep
// too. The output settings hold them; the conversion reads them.

#include <optional>
#include <string_view>

namespace convert {

enum class DiscFormat { VCD, SVCD, DVD, Mp4Hd720, Mp4Hd1080 };
enum class TvSystem { NTSC, PAL };

// Whether the format is an MP4 file (H.264 and AAC) rather than a disc's MPEG program stream.
constexpr bool IsMp4(DiscFormat format)
{
    return format == DiscFormat::Mp4Hd720 || format == DiscFormat::Mp4Hd1080;
}

// The names the command line gives them: "vcd", "svcd", "dvd"; "ntsc", "pal". Any other text
// gives nothing. The MP4 formats are "mp4" with a size word, "720p" or "1080p".
std::optional<DiscFormat> DiscFormatNamed(std::string_view name);
std::optional<TvSystem> TvSystemNamed(std::string_view name);
std::optional<DiscFormat> Mp4FormatOfSize(std::string_view size);

// "720p" or "1080p" for an MP4 format; empty for a disc.
std::string_view Mp4SizeWord(DiscFormat format);

} // namespace convert
