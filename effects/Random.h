#pragma once

#include <cstdint>

namespace effects {

// The program-wide pseudo-random generator: a 32-bit linear congruential state shared by
// the conversion's choice of effect, the preview and the random effects.
extern uint32_t RandSeed;

// Advances the state and returns a value in 0 .. n-1 (0 for n = 0, which still advances).
uint32_t Random(uint32_t n);

// Seeds the state from the low 32 bits of a monotonic nanosecond clock.
void Randomize();

} // namespace effects
