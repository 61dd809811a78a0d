#pragma once

// The program's own pictures, drawn in code: the program icon and the small icons of the
// two lists.

#include <QIcon>

namespace app {

// The program icon (a framed photo on a film strip), 16 to 64 pixels.
QIcon AppIcon();

// The help button's icon: a question mark in a blue disc.
QIcon HelpIcon();

// The 16 x 16 type icon of a photo entry: 0 BMP, 1 GIF, 2 JPEG, 3 TIFF, 4 PNG, 5 HEIF, 6 WebP.
QIcon PhotoTypeIcon(int typeIcon);

// The 16 x 16 icon every music entry shows.
QIcon MusicIcon();

} // namespace app
