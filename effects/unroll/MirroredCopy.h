#pragma once

#include "../FrameBitmap.h"
#include "../Geometry.h"

namespace effects::unroll {

// Copies the part of q that lies inside the Image onto d, mirrored across and/or down. A
// mirrored axis has its destination edges exchanged and moved one pixel outward, so the
// picture lands mirrored over one more pixel on each side than d has.
void MirroredCopy(FrameBitmap& display, Rect d, const FrameBitmap& image, Rect q, bool across,
                  bool down);

} // namespace effects::unroll
