#include "Region.h"

#include <algorithm>
#include <stdexcept>

namespace effects {
namespace {

void mergeSorted(std::vector<Span>& spans)
{
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.x0 < b.x0; });
    size_t out = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
        if (out > 0 && spans[i].x0 <= spans[out - 1].x1)
            spans[out - 1].x1 = std::max(spans[out - 1].x1, spans[i].x1);
        else
            spans[out++] = spans[i];
    }
    spans.resize(out);
}

// Combines two sorted, disjoint span lists; keep(inA, inB) says which pixels survive.
template <typename Keep>
std::vector<Span> combine(const std::vector<Span>& a, const std::vector<Span>& b, Keep keep)
{
    std::vector<Span> out;
    if (a.empty() && b.empty())
        return out;
    size_t i = 0, j = 0;
    int32_t x = std::min(a.empty() ? INT32_MAX : a[0].x0, b.empty() ? INT32_MAX : b[0].x0);
    for (;;) {
        bool inA = i < a.size() && a[i].x0 <= x;
        bool inB = j < b.size() && b[j].x0 <= x;
        int32_t nextA = i < a.size() ? (inA ? a[i].x1 : a[i].x0) : INT32_MAX;
        int32_t nextB = j < b.size() ? (inB ? b[j].x1 : b[j].x0) : INT32_MAX;
        int32_t next = std::min(nextA, nextB);
        if (next == INT32_MAX)
            break;
        if (next > x && keep(inA, inB)) {
            if (!out.empty() && out.back().x1 == x)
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
    return out;
}

} // namespace

Region::Region(int width, int height)
    : width_(std::max(width, 0))
    , height_(std::max(height, 0))
    , rows_(size_t(height_))
{}

void Region::addSpan(int64_t y, int64_t x0, int64_t x1)
{
    if (y < 0 || y >= height_)
        return;
    x0 = std::max<int64_t>(x0, 0);
    x1 = std::min<int64_t>(x1, width_);
    if (x0 >= x1)
        return;
    rows_[size_t(y)].push_back({int32_t(x0), int32_t(x1)});
    dirty_ = true;
}

void Region::addRect(int32_t l, int32_t t, int32_t r, int32_t b)
{
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    int32_t y0 = std::max<int32_t>(t, 0), y1 = std::min<int32_t>(b, height_);
    for (int32_t y = y0; y < y1; ++y)
        addSpan(y, l, r);
}

void Region::normalize() const
{
    if (!dirty_)
        return;
    for (auto& spans : rows_)
        if (spans.size() > 1)
            mergeSorted(spans);
    dirty_ = false;
}

void Region::unite(const Region& other)
{
    other.normalize();
    int rows = std::min(height_, other.height_);
    for (int y = 0; y < rows; ++y)
        for (const Span& s : other.rows_[size_t(y)])
            addSpan(y, s.x0, s.x1);
}

void Region::intersect(const Region& other)
{
    normalize();
    other.normalize();
    for (int y = 0; y < height_; ++y) {
        if (y >= other.height_) {
            rows_[size_t(y)].clear();
            continue;
        }
        rows_[size_t(y)] = combine(rows_[size_t(y)], other.rows_[size_t(y)],
                                   [](bool a, bool b) { return a && b; });
    }
}

void Region::exclusiveOr(const Region& other)
{
    normalize();
    other.normalize();
    int rows = std::min(height_, other.height_);
    for (int y = 0; y < rows; ++y) {
        auto merged = combine(rows_[size_t(y)], other.rows_[size_t(y)],
                              [](bool a, bool b) { return a != b; });
        // Spans of the other region beyond this one's width are outside the area.
        while (!merged.empty() && merged.back().x0 >= width_)
            merged.pop_back();
        if (!merged.empty())
            merged.back().x1 = std::min(merged.back().x1, width_);
        rows_[size_t(y)] = std::move(merged);
    }
}

const std::vector<Span>& Region::rowSpans(int y) const
{
    normalize();
    return rows_.at(size_t(y));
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
    for (const auto& spans : rows_)
        if (!spans.empty())
            return false;
    return true;
}

int64_t Region::area() const
{
    normalize();
    int64_t total = 0;
    for (const auto& spans : rows_)
        for (const Span& s : spans)
            total += s.x1 - s.x0;
    return total;
}

} // namespace effects
