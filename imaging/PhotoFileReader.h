#pragma once

#include "ffmpeg/AvPtr.h"

#include <string>

namespace imaging {

// Reads a whole photo file into a packet (with the zero padding FFmpeg's decoders expect),
// opened by the program's one opening rule (av::OpenRegularFile: regular files only). Files
// larger than kMaxPhotoFileBytes are refused.
av::PacketPtr ReadPhotoFile(const std::string& path);

} // namespace imaging
