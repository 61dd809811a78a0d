#include "RotateQuarterTurn.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace imaging {
namespace {

// Pixels are moved in square tiles, so the source rows a tile reads stay in cache while
// each output row of the tile is written in one run.
constexpr int kTile = 32;

// A quarter turn: anticlockwise, source column x becomes row w - 1 - x, read downwards;
// clockwise, it becomes row x, read upwards.
template <int Bytes, bool Clockwise>
void turnQuarter(const Bitmap& from, uint8_t* to, size_t toStride)
{
    const int w = from.width(), h = from.height();
    for (int y0 = 0; y0 < h; y0 += kTile) {
        const int y1 = std::min(y0 + kTile, h);
        for (int x0 = 0; x0 < w; x0 += kTile) {
            const int x1 = std::min(x0 + kTile, w);
            for (int x = x0; x < x1; ++x) {
                uint8_t* __restrict out = to + size_t(Clockwise ? x : w - 1 - x) * toStride;
                const size_t column = size_t(x) * Bytes;
                for (int y = y0; y < y1; ++y) {
                    const size_t at = size_t(Clockwise ? h - 1 - y : y) * Bytes;
                    std::memcpy(out + at, from.row(y) + column, Bytes);
                }
            }
        }
    }
}

// A half turn: rows in reverse order, each row reversed.
template <int Bytes>
void turnHalf(const Bitmap& from, uint8_t* to, size_t toStride)
{
    const int w = from.width(), h = from.height();
    for (int y = 0; y < h; ++y) {
        const uint8_t* __restrict in = from.row(y);
        uint8_t* __restrict out = to + size_t(h - 1 - y) * toStride;
        for (int x = 0; x < w; ++x)
            std::memcpy(out + size_t(w - 1 - x) * Bytes, in + size_t(x) * Bytes, Bytes);
    }
}

template <int Bytes>
void turn(const Bitmap& from, int turns, uint8_t* to, size_t toStride)
{
    if (turns == 1)
        turnQuarter<Bytes, false>(from, to, toStride);
    else if (turns == 2)
        turnHalf<Bytes>(from, to, toStride);
    else
        turnQuarter<Bytes, true>(from, to, toStride);
}

} // namespace

void RotateQuarterTurns(Bitmap& bitmap, int turns)
{
    const int bytes = BytesPerPixel(bitmap);
    turns = ((turns % 4) + 4) % 4;
    if (turns == 0)
        return;
    const bool sidesSwap = turns % 2 == 1;
    const int width = sidesSwap ? bitmap.height() : bitmap.width();
    const int height = sidesSwap ? bitmap.width() : bitmap.height();
    const size_t stride = RowStride(bitmap, width);

    PixelBytes turned;
    turned.resize(stride * size_t(height));
    switch (bytes) {
    case 1:
        turn<1>(bitmap, turns, turned.data(), stride);
        break;
    case 2:
        turn<2>(bitmap, turns, turned.data(), stride);
        break;
    case 3:
        turn<3>(bitmap, turns, turned.data(), stride);
        break;
    default:
        turn<4>(bitmap, turns, turned.data(), stride);
        break;
    }
    const size_t used = size_t(width) * size_t(bytes);
    if (used < stride)
        for (int y = 0; y < height; ++y)
            std::memset(turned.data() + size_t(y) * stride + used, 0, stride - used);
    bitmap.adoptRows(width, height, stride, std::move(turned));
}

void RotateQuarterTurn(Bitmap& bitmap)
{
    RotateQuarterTurns(bitmap, 1);
}

} // namespace imaging
