#pragma once

// The BIN/CUE image of a VCD or an SVCD with the MPEG file as its one video track, made by
// vcdimager.

#include "convert/DiscFormat.h"

#include <string>

namespace disc {

// Writes "<name>.bin" and the CUE sheet cuePath that names it (without a folder, so the
// two can move together). Each replaces an old file only when complete. Errors name
// cuePath.
void WriteVcdImage(const std::string& mpegPath, convert::DiscFormat format,
                   const std::string& cuePath);

} // namespace disc
