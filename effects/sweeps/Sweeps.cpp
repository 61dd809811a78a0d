// "Sweep clockwise" and "Sweep anticlockwise": a fan from the centre, starting at 12 o'clock
// with one arc point every 3.6 degrees and a radius of the half diagonal rounded up; it
// closes the full turn at the end.

#include "Sweeps.h"

#include "Fan.h"

#include "../ClipAndDraw.h"

#include <numbers>

namespace effects::sweeps {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

// direction is +1 for clockwise on the screen, -1 for anticlockwise.
void drawSweep(FrameBitmap& display, const FrameBitmap& image, const Rect& r, int step,
               int progress, int direction)
{
    const auto e = ComputeProgressExtents(r, step, progress);
    const int32_t cx = h(e.W), cy = h(e.H);
    const long double start = -kPi / 2;
    const long double end = direction * progress * kPi / 50 - kPi / 2;
    ClipAndDraw(display, image,
                FanRegion(display.width(), display.height(), cx, cy, CeilDistance(cx, cy), progress,
                          start, end));
}

} // namespace

void SweepClockwise(EFFECT_PARAMS)
{
    drawSweep(display, image, r, step, progress, +1);
}

void SweepAnticlockwise(EFFECT_PARAMS)
{
    drawSweep(display, image, r, step, progress, -1);
}

} // namespace effects::sweeps
