#include "MusicDuration.h"

#include "external/pvmp3/MusicInfo.h"
#include "external/pvmp3/PvMp3.h"
#include "imaging/ListText.h"

#include <algorithm>
#include <limits>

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

std::string PlayTimeText(int64_t seconds)
{
    const int64_t clamped
        = std::clamp<int64_t>(seconds, 0, std::numeric_limits<int64_t>::max() / 25);
    const std::string text = imaging::FrameTimeText(uint64_t(clamped) * 25);
    return text.substr(0, text.size() - 3); // the ".ff" part is always ".00" here
}

std::string MusicDurationText(const std::string& path)
{
    return PlayTimeText(MusicDurationSeconds(path));
}

} // namespace audio
