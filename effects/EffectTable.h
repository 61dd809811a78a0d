#pragma once

#include "TransitionEffect.h"

namespace effects {

struct TEffect {
    const char* Name;
    TransitionEffect Proc;
};

constexpr int EffectCount = 150;

// The 150 transition effects, addressed by index 1..150; the order and the names are fixed
// (two pairs of entries share a name but draw differently).
struct EffectTableType {
    const TEffect& operator[](int index) const; // throws std::out_of_range outside 1..150
    static constexpr int size() { return EffectCount; }
};

extern const EffectTableType EffectTable;

} // namespace effects
