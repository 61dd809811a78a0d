#include "StreamPlan.h"

#include "Mp4Plan.h"

#include <stdexcept>

namespace mcl {

namespace {

// A Video CD is read at 75 sectors of 2324 payload bytes per second: its mux rate is fixed
// and its video is coded at a constant rate. The preload matches the first pack's SCR.
constexpr MuxerLayout kVcd{
    .name = "VCD",
    .muxer = "vcd",
    .packetSize = 2324,
    .muxRate = 1411200,
    .preloadUs = 440000,
    .video = AV_CODEC_ID_MPEG1VIDEO,
    .mpeg2 = false,
    .vbvBits = 327680,
    .scanOffset = false,
    .constantRate = true,
    .sampleRate = 44100,
    .ac3Allowed = false,
    .quantiserFloor = 2,
};
// On an SVCD and a DVD the quantiser floor is a scale of MPEG-2's non-linear quantiser: 1 is
// half the linear scale's finest step, which lets a held photo that is already coded finely
// take the bits the minimum rate forces as refinement instead of stuffing.
constexpr MuxerLayout kSvcd{
    .name = "SVCD",
    .muxer = "svcd",
    .packetSize = 2324,
    .muxRate = 0,
    .preloadUs = 0,
    .video = AV_CODEC_ID_MPEG2VIDEO,
    .mpeg2 = true,
    .vbvBits = 1835008,
    .scanOffset = true,
    .constantRate = false,
    .sampleRate = 44100,
    .ac3Allowed = false,
    .quantiserFloor = 1,
};
constexpr MuxerLayout kDvd{
    .name = "DVD",
    .muxer = "dvd",
    .packetSize = 2048,
    .muxRate = 10080000,
    .preloadUs = 0,
    .video = AV_CODEC_ID_MPEG2VIDEO,
    .mpeg2 = true,
    .vbvBits = 1835008,
    .scanOffset = false,
    .constantRate = false,
    .sampleRate = 48000,
    .ac3Allowed = true,
    .quantiserFloor = 1,
    // A DVD's minimum rate leaves room for I-frames this fine (a busy photo's takes most of
    // the buffer) and for band-by-band refinement after them.
    .heldIntraScale = 2,
};

void require(bool condition, const std::string& message)
{
    if (!condition)
        throw std::invalid_argument("MclConvert: " + message);
}

// 0.6 s of pictures per group, the longest a DVD allows: 15 frames at 25 fps, 18 at 29.97.
int gopLength(AVRational frameRate)
{
    return av_cmp_q(frameRate, AVRational{25, 1}) == 0 ? 15 : 18;
}

VideoPlan makeVideoPlan(const EncoderSettings& s, const MuxerLayout& layout)
{
    require(s.frameRate.num > 0, "no frame rate was given");
    require(s.width > 0 && s.height > 0, "no frame size was given");
    require(s.width <= 720 && s.height <= 576,
            std::string("a ") + layout.name + " frame is at most 720 x 576, not "
                + std::to_string(s.width) + " x " + std::to_string(s.height));
    require(s.mpeg2 == layout.mpeg2,
            std::string("video codec for a ") + layout.name
                + (layout.mpeg2 ? " needs" : " cannot have") + " MPEG-2 enabled");
    require(s.videoTarget > 0, "no video bit rate was given");
    VideoPlan v{};
    v.codec = layout.video;
    v.width = s.width;
    v.height = s.height;
    v.frameRate = s.frameRate;
    // Square picture 4:3: each pixel is (4 / width) / (3 / height) as wide as it is high.
    av_reduce(&v.sampleAspect.num, &v.sampleAspect.den, 4LL * s.height, 3LL * s.width, 1 << 16);
    v.gopLength = gopLength(s.frameRate);
    v.bitRate = s.videoTarget;
    v.minRate = layout.constantRate ? s.videoTarget : s.videoMinimum;
    v.maxRate = layout.constantRate ? s.videoTarget : s.videoMaximum;
    require(v.minRate <= v.bitRate && v.bitRate <= v.maxRate,
            "video bit rates must be minimum <= target <= maximum");
    v.vbvBits = layout.vbvBits;
    v.scanOffset = layout.scanOffset;
    v.quantiserFloor = layout.quantiserFloor;
    v.heldIntraScale = layout.heldIntraScale;
    return v;
}

AudioPlan makeAudioPlan(const EncoderSettings& s, const MuxerLayout& layout)
{
    require(s.audioCodec == 1 || s.audioCodec == 2,
            s.audioCodec == 3 ? std::string("a ") + layout.name + " carries no AAC sound"
                              : std::string("no audio codec was given"));
    require(s.audioCodec == 1 || layout.ac3Allowed,
            std::string("a ") + layout.name + " carries MPEG audio, not AC-3");
    require(s.sampleRate == layout.sampleRate,
            std::string("a ") + layout.name + " needs sound at " + std::to_string(layout.sampleRate)
                + " Hz, not " + std::to_string(s.sampleRate));
    require(s.audioBitRate > 0, "no audio bit rate was given");
    AudioPlan a{};
    a.codec = s.audioCodec == 2 ? AV_CODEC_ID_AC3 : AV_CODEC_ID_MP2;
    a.sampleRate = s.sampleRate;
    a.channels = s.channels;
    a.bitRate = s.audioBitRate;
    return a;
}

} // namespace

const MuxerLayout& muxerLayoutForCodec(int videoCodec)
{
    switch (videoCodec) {
    case 1:
        return kVcd;
    case 3:
        return kSvcd;
    case 4:
        return kDvd;
    case 5:
        return mp4Layout();
    default:
        throw std::invalid_argument("video codec " + std::to_string(videoCodec)
                                    + " is unknown (1: VCD, 3: SVCD, 4: DVD, 5: MP4)");
    }
}

StreamPlan makeStreamPlan(const EncoderSettings& s)
{
    require(!s.videoPath.empty(), "no output file name was given");
    require(s.audioPath.empty() || s.audioPath == s.videoPath,
            "the sound file name " + s.audioPath + " differs from the video file name "
                + s.videoPath + ": both go into one file");
    require(s.videoCodec != 0, "no video codec was given");
    const MuxerLayout& layout = muxerLayoutForCodec(s.videoCodec);
    if (layout.video == AV_CODEC_ID_H264)
        return makeMp4StreamPlan(s, layout);
    return StreamPlan{.path = s.videoPath,
                      .layout = &layout,
                      .video = makeVideoPlan(s, layout),
                      .audio = makeAudioPlan(s, layout),
                      .bitExact = s.bitExact};
}

} // namespace mcl
