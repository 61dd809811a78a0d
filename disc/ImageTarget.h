#pragma once

// The files a disc image is written to, checked before any tool runs: the image's name must
// fit the disc, and nothing is written through a symbolic link, into a device or a pipe, or
// over the MPEG file the image is made from.

#include "convert/DiscFormat.h"

#include <string>

namespace disc {

// ".iso" for a DVD, ".cue" for a VCD or an SVCD.
const char* ImageExtension(convert::DiscFormat format);

// Whether path ends in the format's extension, in any letter case.
bool ImageNameFits(const std::string& path, convert::DiscFormat format);

// The BIN file beside a CUE sheet ("a/show.cue" gives "a/show.bin", "a/SHOW.CUE" gives
// "a/SHOW.BIN"), and the DVD-Video folder beside an ISO image ("a/show.iso" gives
// "a/show.dvd").
std::string BinPathOf(const std::string& cuePath);
std::string DvdFolderOf(const std::string& isoPath);

// Refuses, with std::runtime_error "<path>: <why>", a path that is a symbolic link, a
// device, a pipe or a folder, one that cannot be written, and one that is the file source
// names.
void CheckImageFile(const std::string& path, const std::string& source);

// Refuses a DVD-Video folder path that exists as anything but a folder holding only
// VIDEO_TS and AUDIO_TS (one made earlier, which is replaced), or that holds source.
void CheckDvdFolder(const std::string& path, const std::string& source);

// The ISO volume name made of a file name: its stem in A-Z, 0-9 and "_", at most 32
// characters; "VELTRANO" when nothing is left.
std::string VolumeLabelOf(const std::string& path);

} // namespace disc
