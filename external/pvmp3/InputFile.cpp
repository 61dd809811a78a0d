/*
 * Opens a file with one call to av::OpenInput, naming the accepted formats, the audio stream type
 * and the rejection text.
 */
#include "InputFile.h"

namespace pvmp3 {

InputFile openInputFile(const std::string& path)
{
    return av::OpenInput(path, {"wav,mp3", AVMEDIA_TYPE_AUDIO, "not a sound file"});
}

} // namespace pvmp3
