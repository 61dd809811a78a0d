#pragma once

#include "ffmpeg/AvPtr.h"

// One frame in the encoder's pixel format (planar YUV 4:2:0, limited range; BT.709 colours
// for an HD frame, BT.601 otherwise). The colour conversion from a FrameBitmap happens once,
// when the frame is copied in; the encoder then takes a reference to the planes instead of
// another copy.
struct MclImage {
    int width = 0;
    int height = 0;
    bool bt709 = false; // HD: 720 lines or more
    av::FramePtr frame = av::allocFrame();
    mutable av::SwsPtr toSurface; // YUV 4:2:0 -> BGR0 at the size last drawn (a cache)
};
