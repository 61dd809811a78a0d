// The curved, circular, diagonal, sweep and rotating-shape effects, drawn through the table:
// what they show at the start and the end, their shapes half way, and tiny bitmaps.

#include "TestBitmaps.h"

#include "effects/EffectTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace effects;
using testing_helpers::Numbered;

namespace {

const int kFamily[] = {58,  59,  69,  70,  80,  81,  82,  83,  84,  85,  110,
                       111, 112, 113, 114, 115, 116, 117, 143, 144, 149, 150};

// Which pixels of the Display show the Image after one call.
struct Shown {
    int w = 0, h = 0;
    std::vector<char> px;
    int foreign = 0; // pixels holding neither picture's value at that place

    bool at(int x, int y) const { return px[size_t(y) * w + x] != 0; }
    int64_t count() const { return std::count(px.begin(), px.end(), 1); }
};

Shown Draw(int index, int w, int h, int progress, int step = 10)
{
    const FrameBitmap before = Numbered(w, h, 1);
    const FrameBitmap image = Numbered(w, h, 2);
    FrameBitmap display = before;
    EffectTable[index].Proc(display, image, Rect{0, 0, w, h}, step, progress);
    Shown s{w, h, std::vector<char>(size_t(w) * h, 0)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t v = display.pixel(x, y);
            s.px[size_t(y) * w + x] = v == image.pixel(x, y);
            s.foreign += v != image.pixel(x, y) && v != before.pixel(x, y);
        }
    return s;
}

std::string Describe(int index, int w, int h, int progress)
{
    return std::to_string(index) + " \"" + EffectTable[index].Name + "\" " + std::to_string(w)
        + " x " + std::to_string(h) + " at " + std::to_string(progress);
}

// A shape as a margin at a point: positive inside, negative outside, 0 on the outline.
using Margin = std::function<double(double, double)>;

struct P {
    double x, y;
};

// Signed distance to the nearest edge of a convex polygon, either orientation.
Margin Convex(std::vector<P> poly)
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

Margin Union(std::vector<Margin> parts)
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
Margin Rounded(double cx, double cy, double hx, double hy, double a, double b)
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
void ExpectShape(const Shown& s, const Margin& shape, const std::string& what)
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

} // namespace

TEST(CurvesSweeps, TinyBitmapsAndLowStepsDrawOnlyImagePixels)
{
    // S (and the shred's grid step) comes out 0 or 1 here; nothing may divide by zero, loop
    // or write anything but the Image's own pixel in place.
    const int sizes[][2] = {{1, 1}, {2, 3}, {7, 1}, {1, 7}, {3, 2}};
    for (int index : kFamily)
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

TEST(CurvesSweeps, ProgressZeroShowsNothing)
{
    const int sizes[][2] = {{720, 480}, {240, 180}, {37, 23}, {23, 37}};
    for (int index : kFamily)
        for (const auto& size : sizes)
            EXPECT_EQ(Draw(index, size[0], size[1], 0).count(), 0)
                << Describe(index, size[0], size[1], 0);
}

TEST(CurvesSweeps, ProgressHundredCoversEveryOutputFrame)
{
    // Every output frame size; the triangular shred is checked on its own below.
    const int sizes[][2] = {{352, 240}, {352, 288}, {480, 480}, {480, 576}, {720, 480}, {720, 576}};
    for (int index : kFamily) {
        if (index == 117)
            continue;
        for (const auto& size : sizes) {
            const Shown s = Draw(index, size[0], size[1], 100);
            EXPECT_EQ(s.count(), int64_t(size[0]) * size[1])
                << Describe(index, size[0], size[1], 100);
            EXPECT_EQ(s.foreign, 0);
        }
    }
}

TEST(CurvesSweeps, CurvedRevealsHalfWayShowTheirEllipses)
{
    // 720 x 480 at Progress 50: X = 360, Y = 240. Each reveal is a rounded rectangle whose
    // curved end or corner now sits on the bitmap; the numbers are its centre, half sizes and
    // corner radii.
    struct Case {
        int index;
        double cx, cy, hx, hy, a, b;
    };
    const Case cases[] = {
        // Side reveals: half ellipses across the whole height (245 = (480 + 10) / 2) or the
        // whole width (365 = (720 + 10) / 2), bulging in the direction of travel.
        {58, -360, 240, 1080, 245, 720, 245},
        {59, 1080, 240, 1080, 245, 720, 245},
        {69, 360, -240, 365, 720, 365, 480},
        {70, 360, 720, 365, 720, 365, 480},
        // Corner reveals: a quarter ellipse of radii W and H centred on the near corner...
        {80, -360, -240, 1080, 720, 720, 480},
        {81, 1080, -240, 1080, 720, 720, 480},
        {82, -360, 720, 1080, 720, 720, 480},
        // ...but from the bottom right a circle of radius H, centred at (480, 480).
        {83, 1080, 720, 1080, 720, 480, 480},
        // From the centre: the whole bitmap with corners of nine tenths of its size.
        {84, 360, 240, 360, 240, 324, 216},
    };
    for (const Case& c : cases)
        ExpectShape(Draw(c.index, 720, 480, 50), Rounded(c.cx, c.cy, c.hx, c.hy, c.a, c.b),
                    Describe(c.index, 720, 480, 50));
}

TEST(CurvesSweeps, CornerRevealMovesItsEllipseWithProgress)
{
    // "Curved reveal from top left" on 720 x 480 at Progress 25: X = 180, Y = 120, the corner
    // ellipse centred at (2X - W, 2Y - H) = (-360, -240), so the top-left quarter of the
    // ellipse of radii 720, 480 around that point.
    ExpectShape(Draw(80, 720, 480, 25), Rounded(-720, -480, 1080, 720, 720, 480),
                Describe(80, 720, 480, 25));
}

TEST(CurvesSweeps, CircularRevealsToAndFromCentreAreComplements)
{
    // On 720 x 480 the shape of "to centre" at Progress p is the shape of "from centre" at
    // 100 - p, and it shows the Image outside that shape: together they show each pixel once.
    // (Up to Progress 32 the shape still holds the whole bitmap, and "to centre" shows
    // nothing.)
    for (int p : {10, 33, 50, 75, 90}) {
        const Shown from = Draw(84, 720, 480, 100 - p);
        const Shown to = Draw(85, 720, 480, p);
        int64_t both = 0, neither = 0;
        for (size_t i = 0; i < from.px.size(); ++i) {
            both += from.px[i] && to.px[i];
            neither += !from.px[i] && !to.px[i];
        }
        EXPECT_EQ(both, 0) << "progress " << p;
        EXPECT_EQ(neither, 0) << "progress " << p;
    }
    EXPECT_EQ(Draw(85, 720, 480, 32).count(), 0);
    EXPECT_GT(Draw(85, 720, 480, 33).count(), 0);
}

TEST(CurvesSweeps, DiagonalRevealsReachTheOtherDiagonalHalfWay)
{
    // At Progress 50 the legs are W and H: the triangle ends on the other diagonal, half the
    // bitmap. It covers the whole bitmap only at 100, when the legs are 2W and 2H.
    const double W = 720, H = 480;
    struct Case {
        int index;
        std::vector<P> half;
    };
    const Case cases[] = {
        {110, {{0, 0}, {W, 0}, {0, H}}},
        {111, {{W, 0}, {0, 0}, {W, H}}},
        {112, {{0, H}, {W, H}, {0, 0}}},
        {113, {{W, H}, {0, H}, {W, 0}}},
    };
    for (const Case& c : cases) {
        const Shown half = Draw(c.index, 720, 480, 50);
        ExpectShape(half, Convex(c.half), Describe(c.index, 720, 480, 50));
        EXPECT_NEAR(double(half.count()), W * H / 2, W);
        EXPECT_LT(Draw(c.index, 720, 480, 99).count(), 720 * 480)
            << Describe(c.index, 720, 480, 99);
        EXPECT_EQ(Draw(c.index, 720, 480, 100).count(), 720 * 480);
    }
}

TEST(CurvesSweeps, DiagonalSweepsAndStarburstHalfWay)
{
    // 720 x 480 at Progress 50: X = 360, Y = 240, centre (360, 240).
    ExpectShape(
        Draw(114, 720, 480, 50),
        Union({Convex({{0, 480}, {0, 0}, {360, 480}}), Convex({{720, 480}, {720, 0}, {360, 0}})}),
        "anticlockwise diagonal sweep: triangles on the left and right edges");
    ExpectShape(
        Draw(115, 720, 480, 50),
        Union({Convex({{720, 0}, {0, 0}, {720, 240}}), Convex({{720, 480}, {0, 480}, {0, 240}})}),
        "clockwise diagonal sweep: triangles on the top and bottom edges");
    ExpectShape(Draw(116, 720, 480, 50),
                Union({Convex({{0, 0}, {360, 0}, {360, 240}}), // along the top, from the left
                       Convex({{360, 240}, {720, 0}, {720, 240}}), // down the right edge
                       Convex({{360, 480}, {360, 240}, {720, 480}}), // the bottom, from the right
                       Convex({{360, 240}, {0, 480}, {0, 240}})}), // up the left edge
                "starburst: four wedges from the centre turning clockwise");
}

TEST(CurvesSweeps, SweepsTurnFromTwelveOClock)
{
    // The fan's radius reaches the corners, so on 720 x 480 the quarters are exact.
    const double far = 2000;
    struct Case {
        int index, progress;
        std::vector<P> shown;
    };
    const Case cases[] = {
        {143, 25, {{360, 240}, {360, -far}, {far, -far}, {far, 240}}}, // top right
        {143, 50, {{360, -far}, {far, -far}, {far, far}, {360, far}}}, // right half
        {144, 25, {{360, 240}, {-far, 240}, {-far, -far}, {360, -far}}}, // top left
        {144, 50, {{-far, -far}, {360, -far}, {360, far}, {-far, far}}}, // left half
    };
    for (const Case& c : cases) {
        const Shown s = Draw(c.index, 720, 480, c.progress);
        ExpectShape(s, Convex(c.shown), Describe(c.index, 720, 480, c.progress));
        EXPECT_EQ(s.count(), 720 * 480 / (c.progress == 25 ? 4 : 2));
    }
    // Three quarters: all but the top-left quarter.
    const Shown three = Draw(143, 720, 480, 75);
    EXPECT_EQ(three.count(), 720 * 480 / 4 * 3);
    EXPECT_FALSE(three.at(359, 239));
    EXPECT_TRUE(three.at(359, 240));
}

TEST(CurvesSweeps, RotatingShapesTurnAboutTheCentre)
{
    // 720 x 480. At Progress 25 (a quarter turn) X = 180, Y = 120: the rectangle of half sizes
    // 90 x 60 stands upright, 60 x 90; the star's tips (360 and 240 from the centre) swap axes.
    ExpectShape(Draw(149, 720, 480, 25), Convex({{300, 150}, {420, 150}, {420, 330}, {300, 330}}),
                Describe(149, 720, 480, 25));
    // A tenth of a turn at Progress 10 (X = 72, Y = 48): clockwise by 36 degrees, the corner
    // (36, -24) from the centre swings down to (43.2, 1.7) and (-36, -24) up to (-15.0, -40.6),
    // rounded to whole pixels.
    ExpectShape(Draw(149, 720, 480, 10), Convex({{345, 199}, {403, 242}, {375, 281}, {317, 238}}),
                Describe(149, 720, 480, 10));
    // Half a turn at Progress 50: X = 360, Y = 240, the rectangle 360 x 240 back on its axes.
    ExpectShape(Draw(149, 720, 480, 50), Convex({{180, 120}, {540, 120}, {540, 360}, {180, 360}}),
                Describe(149, 720, 480, 50));
    ExpectShape(Draw(150, 720, 480, 25),
                Union({Convex({{300, 150}, {420, 150}, {420, 330}, {300, 330}}),
                       Convex({{360, -120}, {420, 150}, {300, 150}}),
                       Convex({{600, 240}, {420, 330}, {420, 150}}),
                       Convex({{360, 600}, {300, 330}, {420, 330}}),
                       Convex({{120, 240}, {300, 150}, {300, 330}})}),
                Describe(150, 720, 480, 25));
}

TEST(CurvesSweeps, TriangularShredHalfWayTilesEveryCell)
{
    // 720 x 480, Step 10: S = 80, grid step 40, cells 18 x 12; at Progress 50 each node's
    // triangle has legs 18 across and 12 down from (18d - 9, 12c - 6) and fills half a cell.
    const Shown s = Draw(117, 720, 480, 50);
    const int rowLengths[12] = {17, 16, 14, 13, 11, 10, 8, 7, 5, 4, 2, 1};
    int wrong = 0;
    for (int c = 1; c < 40; ++c)
        for (int d = 1; d < 40; ++d)
            for (int j = 0; j < 12; ++j)
                for (int i = 0; i < 18; ++i)
                    wrong += s.at(18 * d - 9 + i, 12 * c - 6 + j) != (i < rowLengths[j]);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(s.foreign, 0);
}

TEST(CurvesSweeps, TriangularShredLeavesStripsBeyondItsGrid)
{
    // At the end each node's triangle fills the cell above and left of it; the grid reaches
    // S2 x W2 across and S2 x H2 down, and the strip beyond is only partly covered.
    struct Case {
        int w, h, gridW, gridH;
    };
    const Case cases[] = {
        {720, 480, 720, 480}, // 40 x 18, 40 x 12: complete
        {480, 576, 480, 576}, // 32 x 15, 32 x 18: complete
        {720, 576, 720, 560}, // 40 x 14 = 560: 16 rows left at the bottom
        {352, 240, 342, 228}, // S = 39, S2 = 19: 19 x 18, 19 x 12
    };
    for (const Case& c : cases) {
        const Shown s = Draw(117, c.w, c.h, 100);
        int64_t insideMissing = 0, outsideShown = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                if (x < c.gridW && y < c.gridH)
                    insideMissing += !s.at(x, y);
                else
                    outsideShown += s.at(x, y);
            }
        const std::string what = Describe(117, c.w, c.h, 100);
        EXPECT_EQ(insideMissing, 0) << what;
        const int64_t strip = int64_t(c.w) * c.h - int64_t(c.gridW) * c.gridH;
        if (strip > 0) {
            EXPECT_GT(outsideShown, 0) << what;
            EXPECT_LT(outsideShown, strip) << what;
        }
    }
    // 720 x 576: the last grid row's triangles reach down to 560 + 14 = 574 at most.
    const Shown s = Draw(117, 720, 576, 100);
    for (int x = 0; x < 720; ++x)
        ASSERT_FALSE(s.at(x, 574) || s.at(x, 575)) << x;
}

TEST(CurvesSweeps, OddSizesKeepTheirShapesRoundedDownHalves)
{
    // The centre and the halves are rounded down, so on 241 x 181 the shapes end one pixel
    // short: the rotating rectangle ends as (0, 0, 240, 180), and the shape of "to centre"
    // ends as the single centre pixel (120, 90), which keeps the outgoing picture.
    const Shown rect = Draw(149, 241, 181, 100);
    ExpectShape(rect, Convex({{0, 0}, {240, 0}, {240, 180}, {0, 180}}),
                Describe(149, 241, 181, 100));
    const Shown circle = Draw(85, 241, 181, 100);
    EXPECT_EQ(circle.count(), 241 * 181 - 1);
    EXPECT_FALSE(circle.at(120, 90));
}
