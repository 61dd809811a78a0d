#include "StretchCopy.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace effects {
namespace {

// One axis of a stretch: destination pixels [first, last), each with its source index. Only
// destination pixels whose source lies inside the source bitmap are kept; the source index
// moves monotonically with the destination, so they are one run.
struct AxisMap {
    int first = 0;
    int last = 0;
    std::vector<int> source; // source[i] for destination pixel first + i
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
    const int64_t n = e > 0 ? e : -e;
    auto sourceOf = [&](int64_t d) {
        const int64_t k = e > 0 ? d - o : o - 1 - d;
        return so + ((2 * k + 1) * se) / (2 * n);
    };
    auto inside = [&](int64_t d) {
        const int64_t s = sourceOf(d);
        return s >= 0 && s < srcSize;
    };
    while (lo < hi && !inside(lo))
        ++lo;
    while (hi > lo && !inside(hi - 1))
        --hi;
    if (lo >= hi)
        return m;
    m.first = int(lo);
    m.last = int(hi);
    m.source.resize(size_t(hi - lo));
    bool identity = true;
    for (int64_t d = lo; d < hi; ++d) {
        const int64_t s = sourceOf(d);
        m.source[size_t(d - lo)] = int(s);
        identity = identity && s == d - o + so;
    }
    m.identity = identity;
    m.offset = int(so - o);
    return m;
}

// out[x] = in[map[x]]: out is never in (nor map), which lets the loop keep map and in in
// registers.
void gatherRow(uint32_t* __restrict out, const uint32_t* __restrict in, const int* __restrict map,
               int span)
{
    for (int x = 0; x < span; ++x)
        out[x] = in[map[x]];
}

// Draws the span of one destination row from the source row `in`: a memmove when the columns
// are a plain shift (also right when `in` is `out`'s own row), else a pixel per column.
void drawRow(uint32_t* out, const uint32_t* in, const AxisMap& cols)
{
    const int span = cols.last - cols.first;
    if (cols.identity) {
        std::memmove(out, in + cols.first + cols.offset, size_t(span) * sizeof(uint32_t));
        return;
    }
    gatherRow(out, in, cols.source.data(), span);
}

// A copy between two bitmaps. A destination row whose source row is the previous one's is a
// copy of that finished row, which is cheaper than gathering its pixels again.
void copyRows(FrameBitmap& dst, const FrameBitmap& src, const AxisMap& cols, const AxisMap& rows)
{
    const size_t bytes = size_t(cols.last - cols.first) * sizeof(uint32_t);
    int previous = -1;
    for (int y = rows.first; y < rows.last; ++y) {
        const int sy = rows.source[size_t(y - rows.first)];
        uint32_t* __restrict out = dst.row(y) + cols.first;
        if (sy == previous && !cols.identity)
            std::memcpy(out, dst.row(y - 1) + cols.first, bytes);
        else
            drawRow(out, src.row(sy), cols);
        previous = sy;
    }
}

// The order in which rows can be drawn when a bitmap is copied onto itself so that every
// source row is read before it is overwritten: bottom up when no row takes a row below it,
// top down when none takes a row above; false when neither holds.
bool safeRowOrder(const AxisMap& rows, bool& bottomUp)
{
    bool up = true, down = true;
    for (int y = rows.first; y < rows.last; ++y) {
        const int sy = rows.source[size_t(y - rows.first)];
        up = up && sy <= y;
        down = down && sy >= y;
    }
    bottomUp = up;
    return up || down;
}

// A copy of a bitmap onto itself, drawn in place where the row order allows it: a row taking
// another row reads it before that row is drawn; a row taking itself with its columns
// stretched reads a copy of itself.
void copyOntoItself(FrameBitmap& bmp, const AxisMap& cols, const AxisMap& rows)
{
    bool bottomUp = false;
    if (!safeRowOrder(rows, bottomUp)) {
        const FrameBitmap snapshot = bmp;
        copyRows(bmp, snapshot, cols, rows);
        return;
    }
    std::vector<uint32_t> scratch;
    const int count = rows.last - rows.first;
    for (int i = 0; i < count; ++i) {
        const int y = bottomUp ? rows.last - 1 - i : rows.first + i;
        const int sy = rows.source[size_t(y - rows.first)];
        const uint32_t* in = bmp.row(sy);
        if (sy == y && !cols.identity) {
            scratch.assign(in, in + bmp.width());
            in = scratch.data();
        }
        drawRow(bmp.row(y) + cols.first, in, cols);
    }
}

} // namespace

void StretchCopy(FrameBitmap& dst, const Rect& d, const FrameBitmap& src, const Rect& q)
{
    int64_t dw = int64_t(d.Right) - d.Left, dh = int64_t(d.Bottom) - d.Top;
    int64_t sw = int64_t(q.Right) - q.Left, sh = int64_t(q.Bottom) - q.Top;
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0 || dst.empty() || src.empty())
        return;

    const AxisMap cols = mapAxis(d.Left, dw, q.Left, sw, dst.width(), src.width());
    const AxisMap rows = mapAxis(d.Top, dh, q.Top, sh, dst.height(), src.height());
    if (cols.first >= cols.last || rows.first >= rows.last)
        return;
    if (&src == &dst)
        copyOntoItself(dst, cols, rows);
    else
        copyRows(dst, src, cols, rows);
}

} // namespace effects
