/*
 * Converts rows of 16-bit big-endian samples into packed 8-bit pixels without a general converter.
 * IsWideSampleFormat names the four formats that WideSampleRow takes, and each sample goes through
 * level on its way.
 */
#include "WideSampleRows.h"

#include <stdexcept>

namespace imaging {
namespace {

// The big-endian sample at in, rounded to 8 bits: v * 255 / 65535 to the nearest.
inline uint32_t level(const uint8_t* in)
{
    const uint32_t v = uint32_t(in[0]) << 8 | in[1];
    // Adding 32767 before the division rounds to the nearest level: 128 gives 0, 129 gives 1 and
    // 65535 gives 255. v * 255 is at most 16711425, well inside uint32_t.
    return (v * 255 + 32767) / 65535;
}

} // namespace

bool IsWideSampleFormat(AVPixelFormat format)
{
    return format == AV_PIX_FMT_RGB48BE || format == AV_PIX_FMT_RGBA64BE
        || format == AV_PIX_FMT_GRAY16BE || format == AV_PIX_FMT_YA16BE;
}

void WideSampleRow(const uint8_t* __restrict in, AVPixelFormat format, int width,
                   uint32_t* __restrict out)
{
    switch (format) {
    case AV_PIX_FMT_RGB48BE:
        for (int x = 0; x < width; ++x, in += 6)
            out[x] = 0xff000000u | level(in) << 16 | level(in + 2) << 8 | level(in + 4);
        return;
    case AV_PIX_FMT_RGBA64BE:
        for (int x = 0; x < width; ++x, in += 8)
            out[x] = level(in + 6) << 24 | level(in) << 16 | level(in + 2) << 8 | level(in + 4);
        return;
    case AV_PIX_FMT_GRAY16BE:
        for (int x = 0; x < width; ++x, in += 2)
            out[x] = 0xff000000u | level(in) * 0x010101u;
        return;
    case AV_PIX_FMT_YA16BE:
        for (int x = 0; x < width; ++x, in += 4)
            out[x] = level(in + 2) << 24 | level(in) * 0x010101u;
        return;
    default:
        throw std::logic_error("WideSampleRow: not a 16-bit format");
    }
}

} // namespace imaging
