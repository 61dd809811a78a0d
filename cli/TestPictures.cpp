/*
 * Draws two synthetic frames at any requested size. The outgoing one is a blue vertical gradient
 * crossed by a light grid of eight bands each way. The incoming one is concentric rings around the
 * centre, coloured by a horizontal ramp. Each gets a solid F from drawF, which sizes its strokes
 * from the shorter side and clips every stroke through fillRect.
 */
#include "TestPictures.h"

#include <algorithm>

namespace cli {
namespace {

using effects::Bgr;
using effects::FrameBitmap;

// Fills the half-open rectangle [l, r) x [t, bottom), clamped to the bitmap; max(l, r) turns an
// inverted or off-bitmap span into an empty fill.
void fillRect(FrameBitmap& b, int l, int t, int r, int bottom, uint32_t colour)
{
    l = std::max(l, 0);
    t = std::max(t, 0);
    r = std::min(r, b.width());
    bottom = std::min(bottom, b.height());
    for (int y = t; y < bottom; ++y)
        std::fill(b.row(y) + l, b.row(y) + std::max(l, r), colour);
}

// A letter F in the top-left quarter: a vertical stem and two arms to the right.
void drawF(FrameBitmap& b, uint32_t colour)
{
    // Stroke width is a 24th of the shorter side, at least 1: a 640x480 bitmap gives u = 20 and a
    // stem of 20 by 120 pixels at (80, 60).
    int u = std::max(1, std::min(b.width(), b.height()) / 24);
    int x = b.width() / 8, y = b.height() / 8;
    fillRect(b, x, y, x + u, y + 6 * u, colour);
    fillRect(b, x, y, x + 4 * u, y + u, colour);
    fillRect(b, x, y + 3 * u, x + 3 * u, y + 4 * u, colour);
}

} // namespace

FrameBitmap OutgoingTestPicture(int width, int height)
{
    FrameBitmap b(width, height);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = b.row(y);
        // Brightness ramps from 0 on the top row to 255 on the bottom; a one-row bitmap keeps 0
        // instead of dividing by zero.
        int v = height > 1 ? y * 255 / (height - 1) : 0;
        for (int x = 0; x < width; ++x) {
            // A pixel is grid when it is the last column or row of one of eight bands: at width
            // 640, x = 79 gives 0 and 80 gives 1.
            bool grid = (x * 8 / std::max(width, 1)) != ((x + 1) * 8 / std::max(width, 1))
                || (y * 8 / std::max(height, 1)) != ((y + 1) * 8 / std::max(height, 1));
            row[x] = grid ? Bgr(200, 220, 255) : Bgr(20, uint8_t(40 + v / 3), uint8_t(90 + v / 2));
        }
    }
    drawF(b, Bgr(255, 230, 40));
    return b;
}

FrameBitmap IncomingTestPicture(int width, int height)
{
    FrameBitmap b(width, height);
    int cx = width / 2, cy = height / 2;
    int ring = std::max(4, std::min(width, height) / 10);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = b.row(y);
        for (int x = 0; x < width; ++x) {
            int h = width > 1 ? x * 255 / (width - 1) : 0;
            long dx = x - cx, dy = y - cy;
            long d2 = dx * dx + dy * dy;
            // Truncated distance over ring width alternates bands: with ring 48, radii 0..47 are
            // band, 48..95 are not.
            bool band = (static_cast<long>(__builtin_sqrt(double(d2))) / ring) % 2 == 0;
            row[x] = band ? Bgr(250, uint8_t(150 - h / 2), uint8_t(h / 3))
                          : Bgr(uint8_t(180 + h / 4), 40, uint8_t(120 + h / 3));
        }
    }
    drawF(b, Bgr(30, 230, 90));
    return b;
}

} // namespace cli
