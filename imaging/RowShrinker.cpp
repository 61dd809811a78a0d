/*
 * Passes each source row through StretchRow with the horizontal taps. It then adds the row,
 * weighted by the vertical taps, into the sums of the one or two destination rows it falls in.
 * Once the source row is the last one a destination row covers, emitRow writes that row and moves
 * the sums along.
 */
#include "RowShrinker.h"

#include <algorithm>
#include <stdexcept>

namespace imaging {
namespace {

uint32_t toByte(float value)
{
    // Rounds half up and clamps to a byte: 254.7 gives 255 and -0.3 gives 0.
    return uint32_t(std::clamp(value + 0.5f, 0.0f, 255.0f));
}

} // namespace

RowShrinker::RowShrinker(int sourceWidth, int sourceHeight, effects::FrameBitmap& destination)
    : destination_(destination)
{
    if (destination.empty() || destination.width() > sourceWidth
        || destination.height() > sourceHeight)
        throw std::invalid_argument("RowShrinker: the destination must not be larger");
    across_ = EvenRowTaps(AreaTaps(sourceWidth, destination.width()), sourceWidth);
    down_ = AreaTaps(sourceHeight, destination.height());
    const size_t values = size_t(destination.width()) * 3;
    stretched_.resize(values);
    sums_[0].assign(values, 0.0f);
    sums_[1].assign(values, 0.0f);
}

void RowShrinker::addRow(const uint32_t* row)
{
    // Rows that arrive after the last destination row is written are ignored.
    if (done())
        return;
    const int y = sourceRow_++;
    StretchRow(row, across_, stretched_.data());
    // A source row lies in at most two destination rows, as every destination row covers
    // at least one source row.
    for (int slot = 0; slot < 2; ++slot) {
        const int d = next_ + slot;
        if (d >= destination_.height())
            break;
        const size_t first = size_t(down_.first[d]), n = down_.start[d + 1] - down_.start[d];
        if (size_t(y) < first || size_t(y) >= first + n)
            continue;
        const float weight = down_.weights[down_.start[d] + (size_t(y) - first)];
        std::vector<float>& sum = sums_[slot];
        for (size_t v = 0; v < sum.size(); ++v)
            sum[v] += weight * stretched_[v];
    }
    // Destination row next_ is complete when y is its last source row, that is, when y + 1 equals
    // its first source row plus its tap count.
    while (!done()
           && size_t(y) + 1
               == size_t(down_.first[next_]) + down_.start[next_ + 1] - down_.start[next_])
        emitRow();
}

void RowShrinker::emitRow()
{
    const std::vector<float>& sum = sums_[0];
    uint32_t* out = destination_.row(next_);
    for (int x = 0; x < destination_.width(); ++x)
        out[x]
            = (toByte(sum[3 * x + 2]) << 16) | (toByte(sum[3 * x + 1]) << 8) | toByte(sum[3 * x]);
    // The sums of row next_ + 1 move into slot 0, and slot 1 starts empty for the row after.
    std::swap(sums_[0], sums_[1]);
    std::fill(sums_[1].begin(), sums_[1].end(), 0.0f);
    ++next_;
}

} // namespace imaging
