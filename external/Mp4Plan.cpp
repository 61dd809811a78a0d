/*
 * Builds the stream plan of an MP4 file from encoder settings. Each make*Plan first checks its
 * settings with require(), which throws std::invalid_argument with a "MclConvert: " prefix, and
 * only then fills its plan. The layout kMp4 turns off the program-stream settings (packet size,
 * mux rate, preload, VBV, MPEG-2) and asks for the index at the front.
 */
#include "Mp4Plan.h"

#include <stdexcept>

namespace mcl {
namespace {

constexpr MuxerLayout kMp4{
    .name = "MP4",
    .muxer = "mp4",
    .packetSize = 0,
    .muxRate = 0,
    .preloadUs = 0,
    .video = AV_CODEC_ID_H264,
    .mpeg2 = false,
    .vbvBits = 0,
    .scanOffset = false,
    .constantRate = false,
    .sampleRate = 48000,
    .ac3Allowed = false,
    .quantiserFloor = 0,
    .indexAtFront = true,
};

void require(bool condition, const std::string& message)
{
    if (!condition)
        throw std::invalid_argument("MclConvert: " + message);
}

// A player seeks to key frames: one every 2 seconds at most (the photos' own starts add more).
int keyFrameInterval(AVRational frameRate)
{
    // av_rescale rounds to the nearest: 25/1 gives 50 frames, and 30000/1001 gives 60 (59.94
    // rounded).
    return static_cast<int>(av_rescale(2, frameRate.num, frameRate.den));
}

VideoPlan makeVideoPlan(const EncoderSettings& s)
{
    require(s.frameRate.num > 0, "no frame rate was given");
    require(!s.mpeg2, "H.264 video cannot have MPEG-2 enabled");
    require(s.width >= 1280 && s.height >= 720,
            "an MP4 frame is HD, at least 1280 x 720, not " + std::to_string(s.width) + " x "
                + std::to_string(s.height));
    require(s.videoQuality > 0, "no video quality was given");
    VideoPlan v{};
    v.codec = AV_CODEC_ID_H264;
    v.width = s.width;
    v.height = s.height;
    v.frameRate = s.frameRate;
    // Square pixels, so width and height alone give the picture's shape.
    v.sampleAspect = AVRational{1, 1};
    v.gopLength = keyFrameInterval(s.frameRate);
    v.quality = s.videoQuality;
    return v;
}

AudioPlan makeAudioPlan(const EncoderSettings& s)
{
    require(s.audioCodec == 3, "an MP4 file carries AAC sound (audio codec 3)");
    require(s.sampleRate == kMp4.sampleRate,
            "an MP4 file gets sound at 48000 Hz, not " + std::to_string(s.sampleRate));
    require(s.audioBitRate > 0, "no audio bit rate was given");
    return AudioPlan{.codec = AV_CODEC_ID_AAC,
                     .sampleRate = s.sampleRate,
                     .channels = s.channels,
                     .bitRate = s.audioBitRate};
}

} // namespace

const MuxerLayout& mp4Layout()
{
    return kMp4;
}

StreamPlan makeMp4StreamPlan(const EncoderSettings& s, const MuxerLayout& layout)
{
    // The layout is kept by pointer and must outlive the plan; mp4Layout() returns a static one.
    return StreamPlan{.path = s.videoPath,
                      .layout = &layout,
                      .video = makeVideoPlan(s),
                      .audio = makeAudioPlan(s),
                      .bitExact = s.bitExact};
}

} // namespace mcl
