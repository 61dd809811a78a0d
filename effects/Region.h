#pragma once

#include "Geometry.h"

#include <cstdint>
#include <vector>

namespace effects {

// Half-open run of pixels [x0, x1) on one row.
struct Span
{
    int32_t x0 = 0;
    int32_t x1 = 0;
    bool operator==(const Span&) const = default;
};

// A set of pixels inside a width x height area, held as sorted, disjoint spans per row.
// Everything added is clipped to the area, which is all a clipped draw can touch.
// Spans may be added in any order and overlapping; they are merged once, on first read.
class Region
{
public:
    Region(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Union with a rectangle (corners swapped into order; zero width or height adds nothing).
    void addRect(int32_t l, int32_t t, int32_t r, int32_t b);
    void addRect(const Rect& r) { addRect(r.Left, r.Top, r.Right, r.Bottom); }
    // Union with the pixels [x0, x1) of row y.
    void addSpan(int64_t y, int64_t x0, int64_t x1);

    void unite(const Region& other);
    void intersect(const Region& other);
    void exclusiveOr(const Region& other);

    const std::vector<Span>& rowSpans(int y) const;
    bool contains(int x, int y) const;
    bool isEmpty() const;
    int64_t area() const;

private:
    void normalize() const;

    int width_;
    int height_;
    mutable std::vector<std::vector<Span>> rows_;
    mutable bool dirty_ = false;
};

} // namespace effects
