/*
 * Draws a clamped part of the Image mirrored along either or both axes.
 */
#include "MirroredCopy.h"

#include "../StretchCopy.h"

#include <algorithm>

namespace effects::unroll {

void MirroredCopy(FrameBitmap& display, Rect d, const FrameBitmap& image, Rect q, bool across,
                  bool down)
{
    // The source is clamped to the Image. If nothing of it is left, nothing is drawn.
    q.Left = std::max(q.Left, 0);
    q.Top = std::max(q.Top, 0);
    q.Right = std::min(q.Right, image.width());
    q.Bottom = std::min(q.Bottom, image.height());
    if (q.Left >= q.Right || q.Top >= q.Bottom)
        return;
    if (across)
        d = Rect{d.Right + 1, d.Top, d.Left - 1, d.Bottom};
    if (down)
        d = Rect{d.Left, d.Bottom + 1, d.Right, d.Top - 1};
    StretchCopy(display, d, image, q);
}

} // namespace effects::unroll
