#pragma once

#include <cassert>

namespace effects {

// Marks an effect whose drawing is not written yet: debug builds stop here, release builds
// draw nothing.
inline void NotYetDrawn(int index)
{
    (void)index;
    assert(!"this transition effect is not drawn yet");
}

} // namespace effects

#define PENDING_EFFECT(name, index)                                                                \
    void name(FrameBitmap&, const FrameBitmap&, const Rect&, int, int)                             \
    {                                                                                              \
        NotYetDrawn(index);                                                                        \
    }
