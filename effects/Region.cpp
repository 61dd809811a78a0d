/*
 * Implements Region's queue-then-merge storage. addSpan and addRect only clip and queue. rowSpans,
 * contains, isEmpty and area call normalize first, which folds the rectangles into per-band span
 * lists, counting-sorts the held and queued spans by row, and merges each row. intersect and
 * exclusiveOr rebuild spans_ and rowStart_ row by row through combineRow, while unite only queues
 * the other region's spans.
 */
#include "Region.h"

#include <algorithm>
#include <stdexcept>

namespace effects {
namespace {

// Sorts a row's spans by start and merges overlapping or touching ones, in place; returns
// the new count. Rows are short and usually nearly sorted, so insertion sort wins.
size_t sortAndMerge(Span* spans, size_t n)
{
    if (n < 2)
        return n;
    // Up to 64 spans use insertion sort, which is linear on nearly sorted input. Longer rows are
    // checked for sortedness first, so a sorted row skips the sort.
    if (n <= 64) {
        for (size_t i = 1; i < n; ++i) {
            Span s = spans[i];
            size_t j = i;
            while (j > 0 && spans[j - 1].x0 > s.x0) {
                spans[j] = spans[j - 1];
                --j;
            }
            spans[j] = s;
        }
    } else if (!std::is_sorted(spans, spans + n,
                               [](const Span& a, const Span& b) { return a.x0 < b.x0; })) {
        std::sort(spans, spans + n, [](const Span& a, const Span& b) { return a.x0 < b.x0; });
    }
    size_t out = 0;
    for (size_t i = 0; i < n; ++i) {
        // The <= test also merges touching spans, so [0,4) and [4,7) become [0,7).
        if (out > 0 && spans[i].x0 <= spans[out - 1].x1)
            spans[out - 1].x1 = std::max(spans[out - 1].x1, spans[i].x1);
        else
            spans[out++] = spans[i];
    }
    return out;
}

// Combines two sorted, disjoint span lists; keep(inA, inB) says which pixels survive.
template <typename Keep>
void combineRow(std::span<const Span> a, std::span<const Span> b, Keep keep, std::vector<Span>& out)
{
    if (a.empty() && b.empty())
        return;
    const size_t first = out.size();
    size_t i = 0, j = 0;
    // x starts at the leftmost start of either list; an empty list counts as INT32_MAX, so it
    // never wins.
    int32_t x = std::min(a.empty() ? INT32_MAX : a[0].x0, b.empty() ? INT32_MAX : b[0].x0);
    for (;;) {
        bool inA = i < a.size() && a[i].x0 <= x;
        bool inB = j < b.size() && b[j].x0 <= x;
        // Each list's next event is the end of its current span if x is inside that span,
        // otherwise the span's start. x jumps to the nearest event, so membership is constant on
        // [x, next).
        int32_t nextA = i < a.size() ? (inA ? a[i].x1 : a[i].x0) : INT32_MAX;
        int32_t nextB = j < b.size() ? (inB ? b[j].x1 : b[j].x0) : INT32_MAX;
        int32_t next = std::min(nextA, nextB);
        if (next == INT32_MAX)
            break;
        // With a = [0,5) and b = [3,8), XOR keeps [0,3) and [5,8), and AND keeps [3,5). Segments
        // that meet are joined, so the output stays merged.
        if (next > x && keep(inA, inB)) {
            // Checking against first stops a row from joining onto the previous row's last span.
            if (out.size() > first && out.back().x1 == x)
                out.back().x1 = next;
            else
                out.push_back({x, next});
        }
        x = next;
        if (i < a.size() && x >= a[i].x1)
            ++i;
        if (j < b.size() && x >= b[j].x1)
            ++j;
    }
}

} // namespace

// rowStart_ holds height_ + 1 zeros, so a new region has no spans on any row. Negative sizes
// become 0.
Region::Region(int width, int height)
    : width_(std::max(width, 0))
    , height_(std::max(height, 0))
    , rowStart_(size_t(height_) + 1, 0)
{
}

void Region::addSpan(int64_t y, int64_t x0, int64_t x1)
{
    if (y < 0 || y >= height_)
        return;
    x0 = std::max<int64_t>(x0, 0);
    x1 = std::min<int64_t>(x1, width_);
    if (x0 >= x1)
        return;
    // After clipping, y lies in [0, height_) and x0, x1 lie in [0, width_], so the narrowing to
    // int32 always fits.
    pending_.push_back({int32_t(y), {int32_t(x0), int32_t(x1)}});
}

void Region::addRect(int32_t l, int32_t t, int32_t r, int32_t b)
{
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    l = std::max(l, 0);
    r = std::min(r, width_);
    if (l >= r)
        return;
    t = std::max<int32_t>(t, 0);
    b = std::min<int32_t>(b, height_);
    if (t < b)
        pendingRects_.push_back({l, t, r, b});
}

// Cuts the rows into bands at every top and bottom of the queued rectangles; within a band
// every row is covered by the same rectangles, so its spans are merged once. Fills
// bandSpans with the bands' spans one after the other, bandStart[k] .. bandStart[k + 1]
// for band k, and bandOfRow[y] with the band of each row (-1 for rows no band holds).
void Region::mergeRectangles(std::vector<Span>& bandSpans, std::vector<int32_t>& bandOfRow,
                             std::vector<int32_t>& bandStart) const
{
    // Every distinct top or bottom becomes a band boundary. For example, rectangles over rows
    // [0,10) and [5,20) give the bands [0,5), [5,10) and [10,20).
    std::vector<int32_t> bounds;
    bounds.reserve(pendingRects_.size() * 2);
    for (const Rect& r : pendingRects_) {
        bounds.push_back(r.Top);
        bounds.push_back(r.Bottom);
    }
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());

    bandOfRow.assign(size_t(height_), -1);
    bandStart.assign(1, 0);
    // A band with no covering rectangle still gets an empty entry, which keeps band indices in
    // step with bandStart.
    for (size_t k = 0; k + 1 < bounds.size(); ++k) {
        const int32_t y0 = bounds[k], y1 = bounds[k + 1];
        const size_t first = bandSpans.size();
        for (const Rect& r : pendingRects_)
            if (r.Top <= y0 && r.Bottom >= y1)
                bandSpans.push_back({r.Left, r.Right});
        size_t n = sortAndMerge(bandSpans.data() + first, bandSpans.size() - first);
        bandSpans.resize(first + n);
        const int32_t band = int32_t(bandStart.size()) - 1;
        bandStart.push_back(int32_t(bandSpans.size()));
        for (int32_t y = y0; y < y1; ++y)
            bandOfRow[size_t(y)] = band;
    }
    // pendingRects_ is mutable, so this const method can empty the queue once its rectangles are
    // in bandSpans.
    pendingRects_.clear();
}

void Region::normalize() const
{
    if (pending_.empty() && pendingRects_.empty())
        return;
    std::vector<Span> bandSpans;
    std::vector<int32_t> bandOfRow, bandStart;
    if (!pendingRects_.empty())
        mergeRectangles(bandSpans, bandOfRow, bandStart);

    // Counting sort of the held and the queued single-row spans by row.
    std::vector<int32_t> start(size_t(height_) + 1, 0);
    for (int y = 0; y < height_; ++y)
        start[size_t(y) + 1] = rowStart_[size_t(y) + 1] - rowStart_[size_t(y)];
    for (const Pending& p : pending_)
        ++start[size_t(p.y) + 1];
    // The prefix sum turns counts into offsets: counts 2, 0, 3 give start 0, 2, 2, 5.
    for (int y = 0; y < height_; ++y)
        start[size_t(y) + 1] += start[size_t(y)];
    std::vector<Span> rows(size_t(start[size_t(height_)]));
    // fill is each row's write cursor, starting at that row's offset. Held spans are placed before
    // queued ones, and the sort below orders them.
    std::vector<int32_t> fill(start.begin(), start.end() - 1);
    for (int y = 0; y < height_; ++y)
        for (int32_t k = rowStart_[size_t(y)]; k < rowStart_[size_t(y) + 1]; ++k)
            rows[size_t(fill[size_t(y)]++)] = spans_[size_t(k)];
    for (const Pending& p : pending_)
        rows[size_t(fill[size_t(p.y)]++)] = p.span;
    pending_.clear();

    // Each row: its own spans with its band's, merged; a row with only a band's spans takes
    // them as they are.
    std::vector<Span> out;
    out.reserve(rows.size() + bandSpans.size());
    std::vector<Span> scratch;
    for (int y = 0; y < height_; ++y) {
        // rowStart_ can be overwritten row by row because this loop reads only rows, start and the
        // band tables.
        rowStart_[size_t(y)] = int32_t(out.size());
        const Span* own = rows.data() + start[size_t(y)];
        const size_t ownCount = size_t(start[size_t(y) + 1] - start[size_t(y)]);
        const int32_t band = bandOfRow.empty() ? -1 : bandOfRow[size_t(y)];
        const Span* shared = band < 0 ? nullptr : bandSpans.data() + bandStart[size_t(band)];
        const size_t sharedCount
            = band < 0 ? 0 : size_t(bandStart[size_t(band) + 1] - bandStart[size_t(band)]);
        if (ownCount == 0) {
            out.insert(out.end(), shared, shared + sharedCount);
            continue;
        }
        // A row's own spans and its band's spans share one scratch buffer, so a single sort and
        // merge gives the row's final list.
        scratch.assign(own, own + ownCount);
        scratch.insert(scratch.end(), shared, shared + sharedCount);
        size_t n = sortAndMerge(scratch.data(), scratch.size());
        out.insert(out.end(), scratch.begin(), scratch.begin() + ptrdiff_t(n));
    }
    rowStart_[size_t(height_)] = int32_t(out.size());
    spans_ = std::move(out);
}

void Region::unite(const Region& other)
{
    // The other region's spans become queued additions here and merge on the next read. Rows past
    // the shorter height are skipped, and addSpan clips x to this region's width.
    other.normalize();
    int rows = std::min(height_, other.height_);
    for (int y = 0; y < rows; ++y)
        for (const Span& s : other.rowSpans(y))
            addSpan(y, s.x0, s.x1);
}

template <typename Keep>
void Region::combineWith(const Region& other, Keep keep)
{
    normalize();
    other.normalize();
    std::vector<Span> out;
    out.reserve(spans_.size() + other.spans_.size());
    std::vector<int32_t> start(size_t(height_) + 1, 0);
    for (int y = 0; y < height_; ++y) {
        start[size_t(y)] = int32_t(out.size());
        // Rows past the other region's height combine with an empty list, so AND keeps nothing
        // there and XOR keeps this region's row.
        std::span<const Span> theirs
            = y < other.height_ ? other.rowSpans(y) : std::span<const Span>{};
        combineRow(rowSpans(y), theirs, keep, out);
        // The other region may be wider: nothing beyond this area belongs to it.
        while (out.size() > size_t(start[size_t(y)]) && out.back().x0 >= width_)
            out.pop_back();
        // The spans are sorted and disjoint, so only the last one can still cross width_.
        if (out.size() > size_t(start[size_t(y)]))
            out.back().x1 = std::min(out.back().x1, width_);
    }
    start[size_t(height_)] = int32_t(out.size());
    spans_ = std::move(out);
    rowStart_ = std::move(start);
}

void Region::intersect(const Region& other)
{
    combineWith(other, [](bool a, bool b) { return a && b; });
}

void Region::exclusiveOr(const Region& other)
{
    combineWith(other, [](bool a, bool b) { return a != b; });
}

std::span<const Span> Region::rowSpans(int y) const
{
    if (y < 0 || y >= height_)
        throw std::out_of_range("Region::rowSpans: row outside the area");
    normalize();
    // The returned span points into spans_, so it stays valid only until the next call that
    // normalizes or combines.
    return {spans_.data() + rowStart_[size_t(y)],
            size_t(rowStart_[size_t(y) + 1] - rowStart_[size_t(y)])};
}

bool Region::contains(int x, int y) const
{
    if (y < 0 || y >= height_)
        return false;
    for (const Span& s : rowSpans(y))
        if (s.x0 <= x && x < s.x1)
            return true;
    return false;
}

bool Region::isEmpty() const
{
    normalize();
    return spans_.empty();
}

int64_t Region::area() const
{
    normalize();
    int64_t total = 0;
    // Spans are disjoint after normalize, so summing their widths counts each pixel once; a 10 x 3
    // rectangle gives 30.
    for (const Span& s : spans_)
        total += s.x1 - s.x0;
    return total;
}

} // namespace effects
