#include "AudioFeed.h"

namespace convert {

void FillMusicNames(MclList* names, const std::vector<std::string>& musicPaths)
{
    for (const std::string& path : musicPaths)
        MclListAdd(names, path + ";", 16, 0, 0);
}

void NextAudioFile(ConversionJob& job, MclSource* source, int index,
                   int32_t (*durationSeconds)(const std::string& path))
{
    std::string path;
    if (job.TotalSeconds <= job.MusicSecondsUsed || !MclListGetName(job.MusicNames, index, path)) {
        MclSourceFinished(source);
        return;
    }
    MclSourceSetFile(source, path);
    const int32_t d = durationSeconds(path);
    if (job.MusicSecondsUsed + d > job.TotalSeconds) {
        // Only the first seconds of this file, up to the end of the video.
        MclSourceSetStartTime(source, 0.0);
        MclSourceSetLenTime(source, double(job.TotalSeconds - job.MusicSecondsUsed));
    }
    job.MusicSecondsUsed += d;
}

} // namespace convert
