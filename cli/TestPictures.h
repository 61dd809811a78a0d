#pragma once

#include "effects/FrameBitmap.h"

namespace cli {

// Two built-in pictures for the effect gallery, easy to tell apart at a glance and with an
// asymmetric mark (an "F" in the top-left quarter) that shows any mirroring or misplacement.
effects::FrameBitmap OutgoingTestPicture(int width, int height);
effects::FrameBitmap IncomingTestPicture(int width, int height);

} // namespace cli
