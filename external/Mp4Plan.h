#pragma once

#include "StreamPlan.h"

namespace mcl {

// The MP4 file: H.264 video and AAC sound in FFmpeg's mp4 muxer, its index at the front.
const MuxerLayout& mp4Layout();

// The streams of an MP4 file: an HD frame (1280 x 720 up to 1920 x 1080) of square pixels,
// constant-quality H.264 with a key frame at least every 2 seconds, AAC at 48 kHz. Throws
// std::invalid_argument naming the missing or conflicting parameter.
StreamPlan makeMp4StreamPlan(const EncoderSettings& settings, const MuxerLayout& layout);

} // namespace mcl
