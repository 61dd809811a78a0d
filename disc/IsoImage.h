#pragma once

// The ISO image of a DVD-Video folder, with the UDF bridge that players and DVD readers look
// for, made by genisoimage.

#include <string>

namespace disc {

// Writes the image of folder (which holds VIDEO_TS) to isoPath through base::ReplaceFile:
// an existing image is replaced only when the new one is complete. Errors name isoPath.
void WriteDvdIso(const std::string& folder, const std::string& isoPath);

} // namespace disc
