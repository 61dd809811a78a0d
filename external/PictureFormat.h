#pragma once

#include "StreamPlan.h"

struct AVCodecContext;

namespace mcl {

// The pictures a video encoder is given, whatever it codes them into: their size, YUV 4:2:0,
// the frame rate as time base, the pixel shape and the longest group of pictures.
void setPictureFormat(AVCodecContext* c, const VideoPlan& plan);

} // namespace mcl
