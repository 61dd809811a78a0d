#include "MusicDuration.h"

#include "external/pvmp3/MusicInfo.h"
#include "external/pvmp3/PvMp3.h"
#include "imaging/ListText.h"

namespace audio {

int32_t ReadMusicDurationSeconds(const std::string& path)
{
    return pvmp3::readMusicInfo(path).seconds;
}

int32_t MusicDurationSeconds(const std::string& path)
{
    // The player layer reads the length; a file it cannot read counts as 0 seconds.
    int sampleRate = 0, seconds = 0;
    pvGetMp3Info(path.c_str(), &sampleRate, &seconds);
    return seconds;
}

std::string MusicDurationText(const std::string& path)
{
    return imaging::PlayTimeText(MusicDurationSeconds(path));
}

} // namespace audio
