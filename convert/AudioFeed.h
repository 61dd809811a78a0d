#pragma once

#include "external/MclDef.h"

#include <cstdint>
#include <string>
#include <vector>

namespace convert {

// The music of one run as the audio source hands it over: the name list, the planned play
// time and the seconds of music handed over so far.
struct MusicFeed {
    const MclList* Names = nullptr;
    int32_t TotalSeconds = 0;
    int32_t SecondsUsed = 0;
    // The file that the video's end cuts fades out over its last kFadeOutSeconds.
    bool FadeOut = false;
};

constexpr double kFadeOutSeconds = 2.0;

// Fills the encoder's name list with one entry per music file, "path;", in list order.
void FillMusicNames(MclList* names, const std::vector<std::string>& musicPaths);

// The audio source: hands over the music files one after the other and cuts the one that
// reaches past the planned play time (fading it out if the feed asks so); finishes when the list or
// the play time runs out. durationSeconds gives a file's play length in whole seconds (0 when
// unreadable).
void NextAudioFile(MusicFeed& feed, MclSource* source, int index,
                   int32_t (*durationSeconds)(const std::string& path));

} // namespace convert
