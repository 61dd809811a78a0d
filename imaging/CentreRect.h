#pragma once

#include "effects/Geometry.h"

namespace imaging {

// The rectangle of A's proportions that fills B in one direction and lies in the middle of
// B in the other. When Bh / Ah > Bw / Aw it is Bw wide and MulDiv(Ah, Bw, Aw) high,
// otherwise MulDiv(Aw, Bh, Ah) wide and Bh high; it is then moved by (Bw - width) div 2 and
// (Bh - height) div 2 from B's corner, so an odd spare pixel lies right or below. A side
// computed by dividing by a zero side of A is 0 (the platform's MulDiv would give -1).
effects::Rect CentreRect(const effects::Rect& a, const effects::Rect& b);

} // namespace imaging
