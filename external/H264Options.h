#pragma once

#include "StreamPlan.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace mcl {

// Sets up libx264 for an MP4 file: High profile, constant quality (the plan's CRF), 4:2:0,
// square pixels, BT.709 colours in limited range, a key frame at least every gopLength frames
// and an IDR frame wherever a frame asks for an I-frame.
void configureH264(AVCodecContext* c, const VideoPlan& plan, bool bitExact);

// The x264 speed preset the MP4 files are made with.
extern const char* const kH264Preset;

} // namespace mcl
