#pragma once

#include "AreaTaps.h"

#include "effects/FrameBitmap.h"

#include <vector>

namespace imaging {

// Area averages a picture that arrives one row at a time, top to bottom, into a bitmap no
// larger on either side, with the arithmetic of HalftoneStretch (the same result to the
// bit), holding only two rows of sums: a picture too large to hold whole can be shrunk
// while it is decoded.
class RowShrinker {
public:
    // destination has its size set; it must outlive the shrinker.
    RowShrinker(int sourceWidth, int sourceHeight, effects::FrameBitmap& destination);

    // The next source row, sourceWidth pixels of B, G, R, 0.
    void addRow(const uint32_t* row);

    // True once every destination row is written.
    bool done() const { return next_ >= destination_.height(); }

private:
    void emitRow();

    effects::FrameBitmap& destination_;
    RowTaps across_;
    Taps down_;
    std::vector<float> stretched_;
    std::vector<float> sums_[2]; // destination rows next_ and next_ + 1
    int next_ = 0; // first destination row not yet written
    int sourceRow_ = 0;
};

} // namespace imaging
