#pragma once

#include "Args.h"

#include "convert/ConversionInput.h"

#include <string>
#include <vector>

namespace cli {

// The slideshow a command works on, from either a project file or
// "--photo FILE... --music FILE..." (each list option takes every plain argument after it),
// with --format vcd|svcd|dvd, --tv ntsc|pal, --seconds N, -o OUT, --fit display|pixels,
// --no-fade and --no-exif-rotation, as the conversion input
// that document::ConversionInputOf gives for it.
struct SlideshowArgs {
    convert::ConversionInput input;
    Args options; // the remaining options, for the command's own use
};

SlideshowArgs ParseSlideshowArgs(const std::vector<std::string>& args,
                                 const std::vector<std::string>& valueOptions,
                                 const std::vector<std::string>& flags, bool outputRequired);

} // namespace cli
