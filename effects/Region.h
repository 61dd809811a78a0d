#pragma once

#include "Geometry.h"

#include <cstdint>
#include <span>
#include <vector>

namespace effects {

// Half-open run of pixels [x0, x1) on one row.
struct Span {
    int32_t x0 = 0;
    int32_t x1 = 0;
    bool operator==(const Span&) const = default;
};

// A set of pixels inside a width x height area, held as sorted, disjoint spans per row in
// one flat array (row y's spans are spans_[rowStart_[y] .. rowStart_[y + 1])). Everything
// added is clipped to the area, which is all a clipped draw can touch. Additions are queued
// in any order and merged in one pass on the next read, so a union of thousands of shapes
// costs one sort per row, not one merge per shape. Rectangles are merged per band of rows
// that they all cover or all miss, as a band of bars shares one span list.
class Region {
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

    std::span<const Span> rowSpans(int y) const;
    bool contains(int x, int y) const;
    bool isEmpty() const;
    int64_t area() const;

private:
    struct Pending {
        int32_t y;
        Span span;
    };

    void normalize() const;
    void mergeRectangles(std::vector<Span>& bandSpans, std::vector<int32_t>& bandOfRow,
                         std::vector<int32_t>& bandStart) const;
    template <typename Keep>
    void combineWith(const Region& other, Keep keep);

    int width_;
    int height_;
    mutable std::vector<int32_t> rowStart_;
    mutable std::vector<Span> spans_;
    mutable std::vector<Pending> pending_;
    mutable std::vector<Rect> pendingRects_; // in order and clipped to the area
};

} // namespace effects
