#pragma once

#include "ffmpeg/OpenInput.h"

#include <string>

namespace pvmp3 {

// An opened music file and the audio stream in it.
using InputFile = av::MediaInput;

// Opens a WAV or MPEG audio file (any layer, whatever its extension) and finds its audio
// stream, by the program's one opening rule (av::OpenInput): only regular files are read,
// through their own descriptor, so that a path never names a network address, a device or a
// playlist of other files. Throws std::runtime_error naming the path when the file is not
// such a music file ("<path>: not a sound file (...)").
InputFile openInputFile(const std::string& path);

} // namespace pvmp3
