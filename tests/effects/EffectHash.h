#pragma once

// A fingerprint of what an effect draws: its output over several progress values and steps,
// from a fixed generator seed, hashed pixel by pixel. Any change to a single pixel at any of
// these stages changes the value.

#include "effects/EffectTable.h"
#include "effects/Random.h"

#include <cstdint>

namespace testing_helpers {

// A picture of pseudo-random colours (all four bytes vary), different for every salt, so
// that a pixel moved, mixed or taken from the wrong bitmap changes the hash.
inline effects::FrameBitmap Speckled(int w, int h, uint32_t salt)
{
    effects::FrameBitmap b(w, h);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = b.row(y);
        for (int x = 0; x < w; ++x) {
            uint32_t v = (uint32_t(y) * 65599u + uint32_t(x)) * 2654435761u + salt * 40503u;
            v ^= v >> 15;
            row[x] = v * 2246822519u;
        }
    }
    return b;
}

inline uint64_t HashPixels(uint64_t h, const effects::FrameBitmap& b)
{
    const uint32_t* p = b.data();
    const size_t n = b.byteSize() / sizeof(uint32_t);
    for (size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * 1099511628211ull; // FNV-1a over whole pixels
    return h;
}

// The combined hash of effect `index` at w x h: step 10 at progress 0, 1, 13, 37, 50, 64, 88,
// 99 and 100, then steps 1 and 37 at progress 50, each drawn from the same fresh Display with
// RandSeed 20240607.
inline uint64_t EffectOutputHash(int index, int w, int h)
{
    struct Stage {
        int step, progress;
    };
    static constexpr Stage kStages[] = {{10, 0},  {10, 1},  {10, 13},  {10, 37}, {10, 50}, {10, 64},
                                        {10, 88}, {10, 99}, {10, 100}, {1, 50},  {37, 50}};
    const effects::FrameBitmap start = Speckled(w, h, 1), image = Speckled(w, h, 2);
    uint64_t hash = 14695981039346656037ull;
    for (const Stage& stage : kStages) {
        effects::FrameBitmap display = start;
        effects::RandSeed = 20240607u;
        effects::EffectTable[index].Proc(display, image, effects::Rect{0, 0, w, h}, stage.step,
                                         stage.progress);
        hash = HashPixels(hash, display) ^ effects::RandSeed;
    }
    return hash;
}

} // namespace testing_helpers
