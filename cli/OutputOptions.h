#pragma once

// The output options that convert, plan and project create share: --format vcd|svcd|dvd|mp4,
// --size 720p|1080p (MP4 only), --tv ntsc|pal, --seconds N, --fit display|pixels, --fade /
// --no-fade and
// --exif-rotation / --no-exif-rotation (and -o, which each command takes in its own way).

#include "Args.h"

#include "document/OutputSettings.h"

#include <string>
#include <vector>

namespace cli {

// Sets each setting an option gives; the others stay as they are (a project's, or the
// defaults). -o is not looked at. Throws UsageError for a value it does not know.
void ApplyOutputOptions(const Args& args, document::OutputSettings& settings);

// Names each setting a project file held but could not give, on the error stream.
void WarnAboutProjectSettings(const std::vector<std::string>& problems);

} // namespace cli
