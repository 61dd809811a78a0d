#include "MusicDuration.h"

#include "ffmpeg/AvError.h"
#include "ffmpeg/AvPtr.h"
#include "imaging/ListText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

extern "C" {
#include <libavutil/dict.h>
}

#include <sys/stat.h>

namespace audio {
namespace {

struct DictionaryDeleter
{
    void operator()(AVDictionary* d) const { av_dict_free(&d); }
};
using DictionaryPtr = std::unique_ptr<AVDictionary, DictionaryDeleter>;

// Music files are opened as local WAV or MP3 files only: a file that merely carries the
// extension must not lead the demuxers to playlists, other files or the network.
av::InputFormatPtr openMusicFile(const std::string& path)
{
    AVDictionary* options = nullptr;
    av_dict_set(&options, "format_whitelist", "mp3,wav", 0);
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    DictionaryPtr ownedOptions(options);

    AVFormatContext* raw = nullptr;
    AVDictionary* passed = ownedOptions.release();
    const int rc = avformat_open_input(&raw, ("file:" + path).c_str(), nullptr, &passed);
    ownedOptions.reset(passed); // takes back what the call left unused
    av::check(rc, path + ": cannot read music file");
    return av::InputFormatPtr(raw); // avformat_open_input frees raw itself on failure
}

// The duration in AV_TIME_BASE units: the container's, else the longest audio stream's.
int64_t durationOf(AVFormatContext* format)
{
    if (format->duration != AV_NOPTS_VALUE && format->duration >= 0)
        return format->duration;
    int64_t longest = AV_NOPTS_VALUE;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* stream = format->streams[i];
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_AUDIO
            || stream->duration == AV_NOPTS_VALUE)
            continue;
        const int64_t d = av_rescale_q(stream->duration, stream->time_base, AV_TIME_BASE_Q);
        if (d > longest)
            longest = d;
    }
    return longest;
}

} // namespace

int32_t ReadMusicDurationSeconds(const std::string& path)
{
    // Pipes and devices would keep the demuxer waiting or reading without end.
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
        throw std::runtime_error(path + ": cannot read music file: " + std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        throw std::runtime_error(path + ": cannot read music file: not a regular file");
    av::InputFormatPtr format = openMusicFile(path);
    av::check(avformat_find_stream_info(format.get(), nullptr), path + ": cannot read music file");
    const int64_t duration = durationOf(format.get());
    if (duration == AV_NOPTS_VALUE || duration < 0)
        throw std::runtime_error(path + ": the play length of the music file is unknown");
    const int64_t seconds = duration / AV_TIME_BASE;
    return int32_t(std::min<int64_t>(seconds, std::numeric_limits<int32_t>::max()));
}

int32_t MusicDurationSeconds(const std::string& path)
{
    try {
        return ReadMusicDurationSeconds(path);
    } catch (const std::exception&) {
        return 0;
    }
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
