#include "StretchCopy.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace effects {
namespace {

// One axis of a stretch: destination pixels [first, last) and, for each, its source index
// (or -1 when that falls outside the source bitmap).
struct AxisMap {
    int first = 0;
    int last = 0;
    std::vector<int> source;
    bool identity = false; // source index == destination index + offset for every pixel
    int offset = 0;
};

// Destination origin o with signed extent e; source origin so with signed extent se.
// The k-th destination pixel counted from the origin takes the source pixel at
// so + floor((k + 1/2) * se / |e|): the sample is the destination pixel's centre.
AxisMap mapAxis(int64_t o, int64_t e, int64_t so, int64_t se, int dstSize, int srcSize)
{
    AxisMap m;
    if (se < 0) { // a mirrored source reads the same as a mirrored destination
        so += se;
        se = -se;
        o += e;
        e = -e;
    }
    int64_t lo = e > 0 ? o : o + e;
    int64_t hi = e > 0 ? o + e : o;
    lo = std::max<int64_t>(lo, 0);
    hi = std::min<int64_t>(hi, dstSize);
    if (lo >= hi)
        return m;
    m.first = int(lo);
    m.last = int(hi);
    int64_t n = e > 0 ? e : -e;
    m.source.resize(size_t(hi - lo));
    bool identity = (e == se);
    for (int64_t d = lo; d < hi; ++d) {
        int64_t k = e > 0 ? d - o : o - 1 - d;
        int64_t s = so + ((2 * k + 1) * se) / (2 * n);
        m.source[size_t(d - lo)] = (s >= 0 && s < srcSize) ? int(s) : -1;
        if (m.source[size_t(d - lo)] != d - o + so)
            identity = false;
    }
    m.identity = identity;
    m.offset = int(so - o);
    return m;
}

} // namespace

void StretchCopy(FrameBitmap& dst, const Rect& d, const FrameBitmap& src, const Rect& q)
{
    int64_t dw = int64_t(d.Right) - d.Left, dh = int64_t(d.Bottom) - d.Top;
    int64_t sw = int64_t(q.Right) - q.Left, sh = int64_t(q.Bottom) - q.Top;
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0 || dst.empty() || src.empty())
        return;

    AxisMap cols = mapAxis(d.Left, dw, q.Left, sw, dst.width(), src.width());
    AxisMap rows = mapAxis(d.Top, dh, q.Top, sh, dst.height(), src.height());
    if (cols.first >= cols.last || rows.first >= rows.last)
        return;

    // Copying a bitmap onto itself: take the source rows we read into a private copy first.
    const FrameBitmap* source = &src;
    FrameBitmap snapshot;
    if (&src == &dst) {
        snapshot = src;
        source = &snapshot;
    }

    const int span = cols.last - cols.first;
    const int* __restrict map = cols.source.data();
    for (int y = rows.first; y < rows.last; ++y) {
        int sy = rows.source[size_t(y - rows.first)];
        if (sy < 0)
            continue;
        const uint32_t* __restrict in = source->row(sy);
        uint32_t* __restrict out = dst.row(y) + cols.first;
        if (cols.identity) {
            std::memcpy(out, in + cols.first + cols.offset, size_t(span) * sizeof(uint32_t));
            continue;
        }
        for (int x = 0; x < span; ++x) {
            int sx = map[x];
            if (sx >= 0)
                out[x] = in[sx];
        }
    }
}

} // namespace effects
