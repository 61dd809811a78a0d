#pragma once

// The orientation a camera records in a photo's EXIF data (values 1 to 8: how the stored rows
// must be turned or mirrored to show the scene upright), read from the file's header alone,
// and the rotation text of the photo list that turns the picture upright. The conversion and
// the preview never read it: only adding a photo to the list does, once.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace imaging {

// Fills out with count bytes from offset; false when the source ends before them.
using ReadBytesAt = std::function<bool(uint64_t offset, size_t count, uint8_t* out)>;

// The orientation (1 ... 8) in the first image directory of a TIFF structure (byte order
// "II" or "MM", tag 0x0112, one SHORT or LONG), read through read, whose offset 0 is the
// structure's first byte. 0 when the structure is damaged, truncated or holds no valid
// orientation. Only the header and the directory entries are read, never the picture.
int TiffStructureOrientation(const ReadBytesAt& read);
int TiffStructureOrientation(std::span<const uint8_t> tiff);

// The orientation recorded in a JPEG (APP1 "Exif"), TIFF (its first directory), PNG (eXIf
// chunk), WebP (EXIF chunk) or HEIF file (see HeifOrientation), told apart by their first
// bytes. 0 for other files, files without one, and
// files that cannot be opened or read: it never throws and never waits on a pipe.
int PhotoFileOrientation(const std::string& path);

// The rotation text that brings an orientation upright: 6 "90" (clockwise), 8 "-90", 3 "180",
// anything else "". A mirror cannot be written as a turn: the mirrored values take the turn
// that puts the picture's top at the top and stay mirrored (2 "", 4 "180", 5 "90", 7 "-90").
std::string RotationTextOfOrientation(int orientation);

// RotationTextOfOrientation(PhotoFileOrientation(path)): what the photo list's add command
// writes into a new entry when it takes the photos' recorded orientation.
std::string ExifRotationText(const std::string& path);

} // namespace imaging
