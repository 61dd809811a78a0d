#pragma once

// Checks for the effects that show the Image through a shape (curves, diagonals, sweeps,
// rotating shapes, the triangular shred): which pixels one call shows, compared with the
// shape's outline, and what every member of a family shows at the start and the end.

#include "TestBitmaps.h"

#include "effects/EffectTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace testing_helpers {

// Which pixels of the Display show the Image after one call.
struct Shown {
    int w = 0, h = 0;
    std::vector<char> px;
    int foreign = 0; // pixels holding neither picture's value at that place

    bool at(int x, int y) const { return px[size_t(y) * w + x] != 0; }
    int64_t count() const { return std::count(px.begin(), px.end(), 1); }
};

inline Shown Draw(int index, int w, int h, int progress, int step = 10)
{
    const effects::FrameBitmap before = Numbered(w, h, 1);
    const effects::FrameBitmap image = Numbered(w, h, 2);
    effects::FrameBitmap display = before;
    effects::EffectTable[index].Proc(display, image, effects::Rect{0, 0, w, h}, step, progress);
    Shown s{w, h, std::vector<char>(size_t(w) * h, 0)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t v = display.pixel(x, y);
            s.px[size_t(y) * w + x] = v == image.pixel(x, y);
            s.foreign += v != image.pixel(x, y) && v != before.pixel(x, y);
        }
    return s;
}

inline std::string Describe(int index, int w, int h, int progress)
{
    return std::to_string(index) + " \"" + effects::EffectTable[index].Name + "\" "
        + std::to_string(w) + " x " + std::to_string(h) + " at " + std::to_string(progress);
}

// A shape as a margin at a point: positive inside, negative outside, 0 on the outline.
using Margin = std::function<double(double, double)>;

struct P {
    double x, y;
};

// Signed distance to the nearest edge of a convex polygon, either orientation.
inline Margin Convex(std::vector<P> poly)
{
    return [poly](double x, double y) {
        double area = 0;
        for (size_t i = 0; i < poly.size(); ++i) {
            const P& a = poly[i];
            const P& b = poly[(i + 1) % poly.size()];
            area += a.x * b.y - b.x * a.y;
        }
        const double sign = area > 0 ? 1 : -1;
        double m = 1e300;
        for (size_t i = 0; i < poly.size(); ++i) {
            const P& a = poly[i];
            const P& b = poly[(i + 1) % poly.size()];
            const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
            m = std::min(m, sign * cross / std::hypot(b.x - a.x, b.y - a.y));
        }
        return m;
    };
}

inline Margin Union(std::vector<Margin> parts)
{
    return [parts](double x, double y) {
        double m = -1e300;
        for (const Margin& part : parts)
            m = std::max(m, part(x, y));
        return m;
    };
}

// A rectangle centred on (cx, cy), 2hx by 2hy, whose corners are quarter ellipses of radii
// (a, b): the margin is taken on the ellipse around the nearest corner centre.
inline Margin Rounded(double cx, double cy, double hx, double hy, double a, double b)
{
    return [=](double x, double y) {
        const double dx = std::max(0.0, std::abs(x - cx) - (hx - a)) / a;
        const double dy = std::max(0.0, std::abs(y - cy) - (hy - b)) / b;
        const double box = std::min(hx - std::abs(x - cx), hy - std::abs(y - cy));
        return std::min(1 - dx * dx - dy * dy, box);
    };
}

// Every pixel whose centre is clearly inside the shape shows the Image, every one clearly
// outside keeps the outgoing picture; centres on the outline go either way.
inline void ExpectShape(const Shown& s, const Margin& shape, const std::string& what)
{
    int wrong = 0;
    std::string first;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            const double m = shape(x + 0.5, y + 0.5);
            if (std::abs(m) < 1e-7 || (m > 0) == s.at(x, y))
                continue;
            if (wrong++ == 0)
                first = std::to_string(x) + ", " + std::to_string(y);
        }
    EXPECT_EQ(wrong, 0) << what << ": first wrong pixel (" << first << ")";
    EXPECT_EQ(s.foreign, 0) << what;
}

// S (and the triangular shred's grid step) comes out 0 or 1 on these bitmaps; nothing may
// divide by zero, loop or write anything but the Image's own pixel in place, and nothing
// shows at Progress 0.
inline void ExpectTinyBitmapsDrawOnlyImagePixels(std::initializer_list<int> members)
{
    const int sizes[][2] = {{1, 1}, {2, 3}, {7, 1}, {1, 7}, {3, 2}};
    for (int index : members)
        for (const auto& size : sizes)
            for (int step : {10, 1})
                for (int progress : {0, 1, 50, 99, 100}) {
                    const Shown s = Draw(index, size[0], size[1], progress, step);
                    const std::string what = Describe(index, size[0], size[1], progress) + " step "
                        + std::to_string(step);
                    EXPECT_EQ(s.foreign, 0) << what;
                    if (progress == 0) {
                        EXPECT_EQ(s.count(), 0) << what;
                    }
                }
}

inline void ExpectNothingAtZero(std::initializer_list<int> members)
{
    const int sizes[][2] = {{720, 480}, {240, 180}, {37, 23}, {23, 37}};
    for (int index : members)
        for (const auto& size : sizes)
            EXPECT_EQ(Draw(index, size[0], size[1], 0).count(), 0)
                << Describe(index, size[0], size[1], 0);
}

// At Progress 100 the Image covers every output frame size.
inline void ExpectEveryFrameCoveredAtHundred(std::initializer_list<int> members)
{
    const int sizes[][2] = {{352, 240}, {352, 288}, {480, 480}, {480, 576}, {720, 480}, {720, 576}};
    for (int index : members)
        for (const auto& size : sizes) {
            const Shown s = Draw(index, size[0], size[1], 100);
            EXPECT_EQ(s.count(), int64_t(size[0]) * size[1])
                << Describe(index, size[0], size[1], 100);
            EXPECT_EQ(s.foreign, 0);
        }
}

} // namespace testing_helpers
