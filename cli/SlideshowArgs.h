#pragma once

#include "Args.h"

#include "convert/ConversionInput.h"

#include <string>
#include <vector>

namespace cli {

// The slideshow a command works on, from either a project file or
// "--photo FILE... --music FILE..." (each list option takes every plain argument after it),
// with the output options of OutputOptions.h and -o OUT, as the conversion input that
// document::ConversionInputOf gives for it. A project's stored settings stand where no option
// is given; its stored output file serves when -o is not.
struct SlideshowArgs {
    convert::ConversionInput input;
    Args options; // the remaining options, for the command's own use
};

SlideshowArgs ParseSlideshowArgs(const std::vector<std::string>& args,
                                 const std::vector<std::string>& valueOptions,
                                 const std::vector<std::string>& flags, bool outputRequired);

} // namespace cli
