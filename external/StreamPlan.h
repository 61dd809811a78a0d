#pragma once

#include "EncoderSettings.h"

extern "C" {
#include <libavcodec/codec_id.h>
}

#include <cstdint>
#include <string>

namespace mcl {

// How the program stream of one disc type is laid out: the muxer and its pack size, rate and
// preload, and what the disc demands of the streams muxed into it, whatever the TV system.
struct MuxerLayout {
    const char* name; // "VCD", "SVCD", "DVD"
    const char* muxer; // FFmpeg's program stream muxer for the disc
    int packetSize; // bytes per pack
    int64_t muxRate; // bit/s; 0 lets the muxer compute it
    int64_t preloadUs; // decoder start delay written into the first time stamps; 0: default
    AVCodecID video;
    bool mpeg2;
    int vbvBits; // video buffer verifier size
    bool scanOffset; // reserve the SVCD scan information in every picture
    bool constantRate; // video coded at a constant bit rate
    int sampleRate; // the one audio rate the disc accepts
    bool ac3Allowed;
    // The finest quantiser the rate control may choose: MPEG-1's linear scale code (1 to 31),
    // MPEG-2's non-linear scale (1 to 88).
    int quantiserFloor;
    // MPEG-2: the scale a held photo's I-frames are coded at (0: as fine as a share of the
    // minimum rate's bits in a group allows). Each P-frame then refines a band of the picture.
    int heldIntraScale = 0;
    // MP4: the muxer moves its index in front of the media data when the file is finished,
    // reading back what it wrote, so the output must be a file, not a pipe.
    bool indexAtFront = false;
};

struct VideoPlan {
    AVCodecID codec;
    int width, height;
    AVRational frameRate;
    AVRational sampleAspect; // gives a 4:3 picture
    int gopLength;
    int64_t bitRate, minRate, maxRate;
    int vbvBits;
    bool scanOffset;
    int quantiserFloor;
    int heldIntraScale = 0;
    int quality = 0; // H.264 constant quality (CRF); 0 for the disc encoders
};

struct AudioPlan {
    AVCodecID codec;
    int sampleRate;
    int channels;
    int64_t bitRate;
};

// Everything a conversion writes, checked for consistency.
struct StreamPlan {
    std::string path;
    const MuxerLayout* layout;
    VideoPlan video;
    AudioPlan audio;
    bool bitExact;
};

// Throws std::invalid_argument naming the missing or conflicting parameter.
StreamPlan makeStreamPlan(const EncoderSettings& settings);

// The layout that a video codec number stands for; throws for an unknown number.
const MuxerLayout& muxerLayoutForCodec(int videoCodec);

} // namespace mcl
