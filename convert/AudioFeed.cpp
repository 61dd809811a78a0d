/*
 * Builds the encoder's list of music names and answers its audio requests one file at a time. The
 * feed counts the seconds already handed over against the planned play time.
 */
#include "AudioFeed.h"

namespace convert {

void FillMusicNames(MclList* names, const std::vector<std::string>& musicPaths)
{
    for (const std::string& path : musicPaths)
        MclListAdd(names, path + ";", 16, 0, 0);
}

void NextAudioFile(MusicFeed& feed, MclSource* source, int index,
                   int32_t (*durationSeconds)(const std::string& path))
{
    std::string path;
    // The source finishes once the play time is used up, or when index runs past the name list.
    if (feed.TotalSeconds <= feed.SecondsUsed || !MclListGetName(feed.Names, index, path)) {
        MclSourceFinished(source);
        return;
    }
    MclSourceSetFile(source, path);
    const int32_t d = durationSeconds(path);
    // With 60 seconds planned, 50 used and a 25-second file, only 10 seconds play; SecondsUsed
    // still becomes 75, so the next request finishes.
    if (feed.SecondsUsed + d > feed.TotalSeconds) {
        // Only the first seconds of this file, up to the end of the video.
        MclSourceSetStartTime(source, 0.0);
        MclSourceSetLenTime(source, double(feed.TotalSeconds - feed.SecondsUsed));
        if (feed.FadeOut)
            MclSourceSetFadeOut(source, kFadeOutSeconds);
    }
    feed.SecondsUsed += d;
}

} // namespace convert
