#include "MusicInfo.h"

#include "InputFile.h"

#include "ffmpeg/AvError.h"

#include <algorithm>
#include <climits>

namespace pvmp3 {

namespace {

// Sum of the durations of the stream's packets, in AV_TIME_BASE units.
int64_t countedDuration(InputFile& input)
{
    av::PacketPtr packet = av::allocPacket();
    int64_t total = 0;
    while (input.readPacket(packet.get()) >= 0) {
        if (packet->stream_index == input.stream()->index && packet->duration > 0)
            total += packet->duration;
        av_packet_unref(packet.get());
    }
    return av_rescale_q(total, input.stream()->time_base, AV_TIME_BASE_Q);
}

// The longest play that a file of this many bytes can hold: MPEG audio's lowest bit rate is
// 8 kbit/s, and WAV's sample formats take more. A length header claiming more is damaged.
int64_t longestPlayMicroseconds(int64_t bytes)
{
    return bytes < 0 ? INT64_MAX : bytes * 8 * AV_TIME_BASE / 8000;
}

int64_t durationMicroseconds(InputFile& input)
{
    const AVFormatContext& format = *input.get();
    if (format.duration != AV_NOPTS_VALUE
        && format.duration_estimation_method != AVFMT_DURATION_FROM_BITRATE
        && format.duration <= longestPlayMicroseconds(avio_size(format.pb)))
        return format.duration;
    return countedDuration(input);
}

} // namespace

MusicInfo readMusicInfo(const std::string& path)
{
    InputFile input = openInputFile(path);
    MusicInfo info;
    info.sampleRate = input.stream()->codecpar->sample_rate;
    const int64_t seconds = durationMicroseconds(input) / AV_TIME_BASE;
    info.seconds = static_cast<int>(std::clamp<int64_t>(seconds, 0, INT_MAX));
    return info;
}

} // namespace pvmp3
