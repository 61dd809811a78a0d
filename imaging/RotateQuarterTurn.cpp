#include "RotateQuarterTurn.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace imaging {
namespace {

// Pixels are moved in square tiles, so the source rows a tile reads stay in cache while
// each output row of the tile is written front to back.
constexpr int kTile = 32;

template <int Bytes>
void turnTiles(const Bitmap& from, uint8_t* to, size_t toStride)
{
    const int w = from.width(), h = from.height();
    for (int y0 = 0; y0 < h; y0 += kTile) {
        const int y1 = std::min(y0 + kTile, h);
        for (int x0 = 0; x0 < w; x0 += kTile) {
            const int x1 = std::min(x0 + kTile, w);
            for (int x = x0; x < x1; ++x) {
                uint8_t* __restrict out = to + size_t(w - 1 - x) * toStride;
                const size_t column = size_t(x) * Bytes;
                for (int y = y0; y < y1; ++y)
                    std::memcpy(out + size_t(y) * Bytes, from.row(y) + column, Bytes);
            }
        }
    }
}

} // namespace

void RotateQuarterTurn(Bitmap& bitmap)
{
    const int bytes = BytesPerPixel(bitmap);
    const int w = bitmap.width(), h = bitmap.height();
    const size_t turnedStride = RowStride(bitmap, h);
    std::vector<uint8_t> turned(turnedStride * size_t(w));
    switch (bytes) {
    case 1: turnTiles<1>(bitmap, turned.data(), turnedStride); break;
    case 2: turnTiles<2>(bitmap, turned.data(), turnedStride); break;
    case 3: turnTiles<3>(bitmap, turned.data(), turnedStride); break;
    default: turnTiles<4>(bitmap, turned.data(), turnedStride); break;
    }
    bitmap.adoptRows(h, w, turnedStride, std::move(turned));
}

} // namespace imaging
