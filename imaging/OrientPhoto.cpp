/*
 * Turns a photo by its rotation text. The text becomes quarter turns, the pixels are turned in the
 * caller's work bitmap, and a new Bitmap-typed holder replaces the old one.
 */
#include "OrientPhoto.h"

#include "RotateQuarterTurn.h"

#include "base/WholeNumber.h"

#include <utility>

namespace imaging {

int QuarterTurnsFor(int32_t degrees)
{
    switch (degrees) {
    case -90:
        return 1;
    case 90:
        return 3;
    case 180:
        return 2;
    default:
        return 0;
    }
}

void OrientPhoto(Photo& holder, const std::string& rotationText, Bitmap& work)
{
    if (rotationText.empty())
        return;
    const int turns = QuarterTurnsFor(base::StrToInt(rotationText));

    work.assign(holder.pixels());
    RotateQuarterTurns(work, turns); // one pass, the same pixels as `turns` single turns

    // Odd turns exchange the reported sides: "90" gives 3 turns, so a 4000 x 3000 photo becomes
    // 3000 x 4000.
    const bool sidesSwap = turns % 2 == 1;
    const int width = sidesSwap ? holder.height() : holder.width();
    const int height = sidesSwap ? holder.width() : holder.height();
    holder = Photo(PhotoType::Bitmap, ToFrameBitmap(work), width, height);
}

} // namespace imaging
