#pragma once

// The play length of a music file (WAV or MP3), read once when the file joins the music list
// and again by the sound track of a conversion.

#include <cstdint>
#include <string>

namespace audio {

// The play length in whole seconds (fractions cut off). Throws std::runtime_error naming the
// file and the reason when the file cannot be read as WAV or MP3.
int32_t ReadMusicDurationSeconds(const std::string& path);

// The play length in whole seconds, or 0 when the file cannot be read as WAV or MP3.
int32_t MusicDurationSeconds(const std::string& path);

// PlayTimeText of MusicDurationSeconds(path).
std::string MusicDurationText(const std::string& path);

} // namespace audio
