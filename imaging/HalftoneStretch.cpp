#include "HalftoneStretch.h"

#include "AreaTaps.h"

#include <algorithm>
#include <vector>

namespace imaging {
namespace {

// Destination pixel centres mapped onto the source; the two nearest source pixels mix.
Taps linearTaps(int from, int to)
{
    Taps taps;
    for (int i = 0; i < to; ++i) {
        double position = (i + 0.5) * from / to - 0.5;
        position = std::clamp(position, 0.0, double(from - 1));
        const int j = int(position);
        const float f = float(position - j);
        taps.first.push_back(j);
        taps.start.push_back(taps.weights.size());
        if (j + 1 < from && f > 0) {
            taps.weights.push_back(1 - f);
            taps.weights.push_back(f);
        } else {
            taps.weights.push_back(1);
        }
    }
    taps.start.push_back(taps.weights.size());
    return taps;
}

Taps tapsFor(int from, int to)
{
    return to < from ? AreaTaps(from, to) : linearTaps(from, to);
}

// The last two source rows stretched along x. Destination rows ask for source rows in
// increasing order and neighbours share at most their boundary rows, so two are enough
// for every source row to be stretched once.
class StretchedRows {
public:
    StretchedRows(const effects::FrameBitmap& src, const RowTaps& taps)
        : src_(src)
        , taps_(taps)
        , rows_{std::vector<float>(taps.first.size() * 3),
                std::vector<float>(taps.first.size() * 3)}
    {
    }

    const float* row(int y)
    {
        for (int slot = 0; slot < 2; ++slot)
            if (y_[slot] == y)
                return rows_[slot].data();
        const int slot = y_[0] < y_[1] ? 0 : 1; // the older row
        StretchRow(src_.row(y), taps_, rows_[slot].data());
        y_[slot] = y;
        return rows_[slot].data();
    }

private:
    const effects::FrameBitmap& src_;
    const RowTaps& taps_;
    std::vector<float> rows_[2];
    int y_[2] = {-1, -1};
};

uint32_t toByte(float value)
{
    return uint32_t(std::clamp(value + 0.5f, 0.0f, 255.0f));
}

} // namespace

void HalftoneStretch(const effects::FrameBitmap& src, effects::FrameBitmap& dst)
{
    if (dst.empty() || src.empty())
        return;
    const RowTaps across = EvenRowTaps(tapsFor(src.width(), dst.width()), src.width());
    const Taps down = tapsFor(src.height(), dst.height());
    StretchedRows rows(src, across);
    const size_t values = size_t(dst.width()) * 3;
    std::vector<float> sum(values);

    for (int y = 0; y < dst.height(); ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (size_t k = down.start[y]; k < down.start[y + 1]; ++k) {
            const float weight = down.weights[k];
            const float* in = rows.row(down.first[y] + int(k - down.start[y]));
            for (size_t v = 0; v < values; ++v)
                sum[v] += weight * in[v];
        }
        uint32_t* out = dst.row(y);
        for (int x = 0; x < dst.width(); ++x)
            out[x] = (toByte(sum[3 * x + 2]) << 16) | (toByte(sum[3 * x + 1]) << 8)
                | toByte(sum[3 * x]);
    }
}

} // namespace imaging
