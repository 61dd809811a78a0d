/*
 * Builds sets of intervals on each axis for the slat and grid effects, and copies the Image onto
 * the Display over their product. RepeatedSlat and GridCells produce raw 64-bit pairs, and
 * normalize clips, sorts and merges them. DrawGrid then walks each row of every row interval
 * across every column interval. DrawCut reuses DrawGrid with both axes whole.
 */
#include "Grid.h"

#include <algorithm>
#include <cstring>

namespace effects {
namespace {

// Clips the intervals to [0, extent), drops the empty ones, sorts and merges them.
Intervals normalize(std::vector<std::pair<int64_t, int64_t>> raw, int32_t extent)
{
    Intervals out;
    for (auto& [lo, hi] : raw) {
        if (lo > hi)
            std::swap(lo, hi);
        lo = std::max<int64_t>(lo, 0);
        hi = std::min<int64_t>(hi, extent);
        if (lo < hi)
            out.push_back({int32_t(lo), int32_t(hi)});
    }
    std::sort(out.begin(), out.end(), [](const Span& a, const Span& b) { return a.x0 < b.x0; });
    size_t kept = 0;
    for (const Span& s : out) {
        // Touching intervals merge as well, so [0,5) and [5,9) become [0,9).
        if (kept > 0 && s.x0 <= out[kept - 1].x1)
            out[kept - 1].x1 = std::max(out[kept - 1].x1, s.x1);
        else
            out[kept++] = s;
    }
    out.resize(kept);
    return out;
}

} // namespace

Intervals WholeAxis(int32_t extent)
{
    return extent > 0 ? Intervals{{0, extent}} : Intervals{};
}

Intervals RepeatedSlat(int32_t lo, int32_t hi, int32_t period, bool forward, int32_t extent)
{
    std::vector<std::pair<int64_t, int64_t>> raw;
    if (period > 0) {
        int64_t a = lo, b = hi;
        // Forward with lo 2, hi 5, period 9 and extent 20 gives [2,5) and [11,14), and stops once
        // lo reaches 20.
        if (forward)
            for (; a < extent; a += period, b += period)
                raw.emplace_back(a, b);
        else
            for (; b >= 0; a -= period, b -= period)
                raw.emplace_back(a, b);
    }
    return normalize(std::move(raw), extent);
}

Intervals GridCells(int32_t last, int32_t spacing, int32_t half, int32_t extent)
{
    std::vector<std::pair<int64_t, int64_t>> raw;
    // The 64-bit i keeps i * spacing from overflowing. For example, last 2, spacing 10 and half 3
    // give [-3,3), [7,13) and [17,23), and the first is clipped to [0,3).
    for (int64_t i = 0; i <= last; ++i)
        raw.emplace_back(i * spacing - half, i * spacing + half);
    return normalize(std::move(raw), extent);
}

void DrawGrid(FrameBitmap& display, const FrameBitmap& image, const Intervals& columns,
              const Intervals& rows)
{
    // Copying is limited to the area both bitmaps share; intervals that start past it copy
    // nothing.
    const int32_t width = std::min(display.width(), image.width());
    const int32_t height = std::min(display.height(), image.height());
    for (const Span& band : rows)
        for (int32_t y = band.x0; y < std::min(band.x1, height); ++y) {
            uint32_t* __restrict out = display.row(y);
            const uint32_t* __restrict in = image.row(y);
            for (const Span& c : columns) {
                const int32_t x1 = std::min(c.x1, width);
                if (x1 - c.x0 > 16)
                    std::memcpy(out + c.x0, in + c.x0, size_t(x1 - c.x0) * sizeof(uint32_t));
                else // blinds a few pixels wide: a call per slat would cost more than the copy
                    for (int32_t x = c.x0; x < x1; ++x)
                        out[x] = in[x];
            }
        }
}

int32_t ProgressPart(int32_t v, int progress, int32_t denominator)
{
    // Widening to 64 bits before the multiply keeps v * progress from overflowing, and the
    // division truncates toward zero.
    return int32_t(int64_t(v) * progress / denominator);
}

void DrawCut(FrameBitmap& display, const FrameBitmap& image, int progress)
{
    // Below 100 nothing is drawn, and the Display keeps what it had.
    if (progress >= 100)
        DrawGrid(display, image, WholeAxis(image.width()), WholeAxis(image.height()));
}

} // namespace effects
