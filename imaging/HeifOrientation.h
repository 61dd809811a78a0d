#pragma once

// The orientation of a HEIF (HEIC) file's primary image, as an EXIF orientation value, read
// from the file's boxes alone: the rotation (irot) and mirror (imir) properties the image's
// decoding would apply, in the order the file lists them; without either, the orientation
// tag of the file's Exif item. Phones that write both make them agree; the properties are
// what HEIF readers obey, so they win.

#include "ExifOrientation.h"

#include <vector>

namespace imaging {

// 1 ... 8, or 0 when the file holds neither record, or its boxes are damaged or truncated.
// read gives the file's bytes (offset 0 its first byte); only the box headers, the meta box
// (at most a few MB) and the Exif item's directory are read, never the picture.
int HeifOrientation(const ReadBytesAt& read);

// The EXIF orientation value of irot and imir properties applied in order: each step is a
// rotation (0 ... 3 quarter turns anticlockwise) or a mirror (axis 0 top and bottom swapped,
// as libheif applies it; axis 1 left and right swapped).
struct HeifTransform {
    enum class Kind { Rotate, Mirror } kind;
    int value;
};
int OrientationOfTransforms(const std::vector<HeifTransform>& steps);

} // namespace imaging
