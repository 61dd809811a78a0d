#pragma once

#include <cstdint>

namespace mcl {

// The planes of a 4:2:0 picture in the encoder's colours, written by BgrToYuv420.
struct Yuv420Planes {
    uint8_t* y;
    uint8_t* u;
    uint8_t* v;
    int yStride, uStride, vStride;
};

// Converts width x height B, G, R, 0 pixels (rows stride pixels apart) to limited-range Y'CbCr
// with the BT.709 coefficients (HD) or the BT.601 ones. Each luma sample is rounded to the
// nearest level; each chroma sample is the mean of its 2 x 2 block of pixels (edge pixels
// repeated where the width or height is odd), rounded to the nearest level. Fixed-point
// coefficients of 16 fraction bits keep every sample within 0.01 of a level of the exact value
// before rounding.
void BgrToYuv420(const uint32_t* pixels, int stride, int width, int height, bool bt709,
                 const Yuv420Planes& out);

} // namespace mcl
