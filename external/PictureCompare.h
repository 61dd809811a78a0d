#pragma once

extern "C" {
#include <libavutil/frame.h>
}

namespace mcl {

// True when two frames of planar YUV 4:2:0 have the same size and the same pixels: a photo
// held still.
bool samePicture(const AVFrame& a, const AVFrame& b);

} // namespace mcl
