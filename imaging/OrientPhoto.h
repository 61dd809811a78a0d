#pragma once

#include "Bitmap.h"
#include "Photo.h"

#include <string>

namespace imaging {

// The number of anticlockwise quarter turns a rotation setting asks for: 1 for -90, 3 for
// 90, 2 for 180, and 0 for any other whole number.
int QuarterTurnsFor(int32_t degrees);

// Turns the photo by the rotation text of its photo list entry. An empty text does
// nothing. Otherwise the picture is copied into the caller's work bitmap, turned there by
// QuarterTurnsFor(base::StrToInt(text)) quarter turns (done in one pass), and the holder takes
// a copy of the work bitmap as its new content (type PhotoType::Bitmap); a reduced decode
// stays reduced and its full size turns with it. A text that is not a whole number fails
// with "'<text>' 并非有效的整数值" before anything changes.
void OrientPhoto(Photo& holder, const std::string& rotationText, Bitmap& work);

} // namespace imaging
