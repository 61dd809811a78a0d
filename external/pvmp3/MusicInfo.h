#pragma once

#include <string>

namespace pvmp3 {

struct MusicInfo {
    int sampleRate = 0;
    int seconds = 0; // play length, the fraction cut off
};

// Reads the sample rate and the play length of a WAV or MPEG audio file. When the container
// only estimates the length from the bit rate (MPEG audio without a length header, where a
// variable bit rate makes that estimate wrong), or gives a length that the file's bytes
// cannot hold even at the lowest MP3 bit rate (a damaged length header), the frames are
// counted instead. Throws
// std::runtime_error naming the path when the file cannot be read.
MusicInfo readMusicInfo(const std::string& path);

} // namespace pvmp3
