#include "BarRegion.h"

namespace effects::bars {
namespace {

// One pass of bars across an axis of the given length; the bars are laid along the other
// axis, which is `across` long. add(lo, hi, from, to) adds the bar covering rows (or
// columns) [lo, hi) over [from, to) along the bar.
template <typename Add>
void addBars(int32_t reach, int32_t along, int32_t across, int32_t snap, BarMode mode, Add add)
{
    const bool secondPhase = reach > along;
    for (int32_t i = secondPhase ? 5 : 0; i < across + 5; i += 10) {
        if (secondPhase) {
            add(i - 5, i, 0, along);
            if (mode == BarMode::FromEnd || mode == BarMode::StartThenEnd)
                add(i, i + 5, 2 * along - reach, along);
            else if (mode == BarMode::FromStart || mode == BarMode::EndThenStart)
                add(i, i + 5, 0, reach - along);
            continue;
        }
        if (reach + snap > along)
            reach = along;
        if (mode == BarMode::FromEnd || mode == BarMode::EndThenStart) {
            add(i, i + 5, along - reach, along);
        } else if (mode == BarMode::FromStart || mode == BarMode::StartThenEnd) {
            add(i, i + 5, 0, reach);
        } else if (mode == BarMode::FromBothEnds) {
            add(i + 5, i + 10, 0, reach);
            add(i, i + 5, along - reach, along);
        }
    }
}

} // namespace

Region BarRegion(int32_t xReach, int32_t yReach, int32_t width, int32_t height, int32_t snap,
                 BarMode horizontal, BarMode vertical)
{
    Region region(width, height);
    // Horizontal bars: rows [lo, hi), columns [from, to).
    if (horizontal != BarMode::None || xReach > width)
        addBars(xReach, width, height, snap, horizontal,
                [&](int32_t lo, int32_t hi, int32_t from, int32_t to) {
                    region.addRect(from, lo, to, hi);
                });
    // Vertical bars: columns [lo, hi), rows [from, to).
    if (vertical != BarMode::None || yReach > height)
        addBars(yReach, height, width, snap, vertical,
                [&](int32_t lo, int32_t hi, int32_t from, int32_t to) {
                    region.addRect(lo, from, hi, to);
                });
    return region;
}

} // namespace effects::bars
