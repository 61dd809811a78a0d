#pragma once

#include <cstdint>

extern "C" {
#include <libavutil/pixfmt.h>
}

namespace imaging {

// Rows of 16-bit samples, big-endian as PNG stores them (RGB, RGBA, grey, grey with alpha),
// made 8-bit B, G, R, A pixels (A 255 without alpha), each sample rounded to the nearest of
// the 256 levels. A general converter goes through Y'CbCr and back for these and is off by
// one level in about half the samples, and takes a third of a 16-bit photo's load.
bool IsWideSampleFormat(AVPixelFormat format);

// width pixels of the row at in (a format IsWideSampleFormat takes) into out.
void WideSampleRow(const uint8_t* __restrict in, AVPixelFormat format, int width,
                   uint32_t* __restrict out);

} // namespace imaging
