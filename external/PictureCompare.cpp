/*
 * Compares two frames plane by plane and row by row, over the visible bytes only. Padding past the
 * width of a line is ignored, so frames with different line sizes can still match.
 */
#include "PictureCompare.h"

#include <cstring>

namespace mcl {

bool samePicture(const AVFrame& a, const AVFrame& b)
{
    if (a.width != b.width || a.height != b.height || a.format != b.format || !a.data[0]
        || !b.data[0])
        return false;
    for (int plane = 0; plane < 3; ++plane) {
        const int shift = plane == 0 ? 0 : 1;
        // Chroma rounds up: a 5-pixel-wide frame has 3 chroma columns.
        const int width = (a.width + shift) >> shift;
        const int height = (a.height + shift) >> shift;
        for (int y = 0; y < height; ++y)
            if (std::memcmp(a.data[plane] + y * a.linesize[plane],
                            b.data[plane] + y * b.linesize[plane], size_t(width))
                != 0)
                return false;
    }
    return true;
}

} // namespace mcl
