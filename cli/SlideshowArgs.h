#pragma once

#include "Args.h"

#include "convert/ConversionInput.h"

#include <string>
#include <vector>

namespace cli {

// The slideshow a command works on, from either a project file (the one plain argument) or
// "--photo FILE... --music FILE...", with the output options of OutputOptions.h and -o OUT,
// as the conversion input that document::ConversionInputOf gives for it. A project's stored
// settings stand where no option is given; its stored output file serves when -o is not.
convert::ConversionInput ParseSlideshowArgs(const Args& args, bool outputRequired);

} // namespace cli
