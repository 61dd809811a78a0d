#pragma once

#include "FrameBitmap.h"
#include "Region.h"

#include <cstdint>
#include <vector>

namespace effects {

// The slat, band and grid effects (the blinds, the rectangle patterns, the rectangular shred)
// all show the Image on a product of two sets of intervals, some columns on some rows (or on
// a union of two such products): vertical slats are a few column intervals on every row, a
// grid of rectangles is column intervals on row intervals. They are drawn as such rather than
// as a region of one span per slat and row, which for blinds 9 pixels apart would mean sorting
// and merging 46 000 spans per frame; the pixels are the same.

// Sorted, disjoint, non-empty half-open intervals [x0, x1) on one axis.
using Intervals = std::vector<Span>;

// The axis [0, extent) whole.
Intervals WholeAxis(int32_t extent);

// A slat [lo, hi) (ends in any order) added, then moved by `period` and added again, for as
// long as it has not left [0, extent) on the side it moves to: forward while lo < extent,
// backward while hi >= 0. Clipped to [0, extent). The period must be above 0.
Intervals RepeatedSlat(int32_t lo, int32_t hi, int32_t period, bool forward, int32_t extent);

// [i * spacing - half, i * spacing + half) for i = 0 to last, clipped to [0, extent).
Intervals GridCells(int32_t last, int32_t spacing, int32_t half, int32_t extent);

// Copies the Image, unscaled and in place, onto the Display at every pixel whose column lies
// in `columns` and whose row lies in `rows`.
void DrawGrid(FrameBitmap& display, const FrameBitmap& image, const Intervals& columns,
              const Intervals& rows);

// v * progress div denominator, without overflow.
int32_t ProgressPart(int32_t v, int progress, int32_t denominator = 100);

// What an effect draws when its bitmap is too small for its pattern (a period, a band size
// or a square size comes out 0, as S does for bitmaps under about 5 pixels, or for a Step
// outside the callers' range): a plain cut, nothing before Progress 100 and the whole Image
// at 100, so that the transition still ends on the Image.
void DrawCut(FrameBitmap& display, const FrameBitmap& image, int progress);

} // namespace effects
