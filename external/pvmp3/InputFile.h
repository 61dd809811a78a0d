#pragma once

#include "ffmpeg/AvPtr.h"

#include <string>

namespace pvmp3 {

// An opened music file and the audio stream in it.
struct InputFile {
    av::InputFormatPtr format;
    AVStream* stream = nullptr; // owned by format
};

// Opens a WAV or MPEG audio file (any layer, whatever its extension) and finds its audio
// stream. Only regular files are read, through FFmpeg's file protocol alone, so that a path
// never names a network address, a device or a playlist of other files. Throws
// std::runtime_error naming the path when the file is not such a music file.
InputFile openInputFile(const std::string& path);

} // namespace pvmp3
