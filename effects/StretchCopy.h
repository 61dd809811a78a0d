#pragma once

#include "FrameBitmap.h"
#include "Geometry.h"

namespace effects {

// Copies the source rectangle q of src onto the destination rectangle d of dst, each axis
// scaled on its own by nearest pixel. Rectangles carry signed extents (Right - Left,
// Bottom - Top); a negative destination extent mirrors along that axis. Pixels outside
// either bitmap are skipped; a zero extent draws nothing. src may be dst: the source area
// is then read as it was before the copy.
void StretchCopy(FrameBitmap& dst, const Rect& d, const FrameBitmap& src, const Rect& q);

} // namespace effects
