#pragma once

#include "ScaleToFit.h"

#include "effects/Geometry.h"

namespace imaging {

// The picture a 4:3 television shows of a W x H frame, in square units. A frame row is one
// unit high, so the box is H high and round(4H / 3) wide: exact for every disc frame, whose
// heights (240, 288, 480, 576) are multiples of 3, and rows never need resampling for it.
FittedSize DisplayBoxOf(int W, int H);

// n columns of a display box displayWidth wide as columns of a frame W wide, rounded to the
// nearest (halves up); and the reverse.
int FrameColumnsOf(int n, int W, int displayWidth);
int DisplayColumnsOf(int n, int W, int displayWidth);

// Where a photo lies in the display box and in the frame. FrameTarget's size is the size
// the photo is resampled to; the rest of the frame is black.
struct PhotoPlacement {
    FittedSize DisplayBox;
    effects::Rect DisplayTarget;
    FittedSize FrameBox;
    effects::Rect FrameTarget;
};

// A w x h photo fitted inside the display box of a W x H frame (FitSize, then CentreRect in
// that box), its width then mapped to frame columns and centred in the frame the same way:
// on the television it keeps its proportions.
PhotoPlacement PlaceByDisplay(int w, int h, int W, int H);

// A w x h photo fitted to the W x H frame as if its pixels were square (FitSize, CentreRect);
// DisplayTarget is where that lands on the television, its proportions changed by the
// frame's pixel shape.
PhotoPlacement PlaceByPixels(int w, int h, int W, int H);

// The fit target for the reduced JPEG decode of a photo placed by PlaceByDisplay: a photo
// fitted into it (FitSize) is along both sides at least the size of its frame target, so the
// decode keeps every pixel the resample needs. It is the display box, grown by W / its width
// when the frame has more columns than the display box (the photo is then widened).
FittedSize DecodeBoxForDisplay(int W, int H);

} // namespace imaging
