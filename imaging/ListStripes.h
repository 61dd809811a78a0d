#pragma once

// The alternating row colours of the photo list and the music list: the rows at even
// positions (the first, third, ...) are painted light grey, the others on the list's own
// background. The stripes follow positions, so after a sort or a move they stay put while
// the rows move.

#include <cstddef>
#include <cstdint>

namespace imaging {

// Red 240, green 240, blue 240, as 0xRRGGBB.
inline constexpr uint32_t StripeColour = 0xF0F0F0;

// Whether the row at this position (counting from 0) is painted on the stripe colour.
constexpr bool IsStripedRow(size_t rowIndex)
{
    return rowIndex % 2 == 0;
}

// The background colour of the row at rowIndex, given the list's normal background.
constexpr uint32_t StripeRows(size_t rowIndex, uint32_t normalBackground)
{
    return IsStripedRow(rowIndex) ? StripeColour : normalBackground;
}

} // namespace imaging
