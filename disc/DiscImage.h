#pragma once

// A disc image, ready to burn, of an MPEG file made for a VCD, an SVCD or a DVD.

#include "convert/DiscFormat.h"

#include <string>
#include <vector>

namespace disc {

struct DiscImageRequest {
    std::string MpegPath;
    // "NAME.iso" for a DVD (with the DVD-Video folder "NAME.dvd" beside it), "NAME.cue" for
    // a VCD or an SVCD (with "NAME.bin" beside it).
    std::string ImagePath;
    convert::DiscFormat Format = convert::DiscFormat::DVD;
    convert::TvSystem Tv = convert::TvSystem::NTSC;
    // A DVD's chapters, in seconds from the start; empty: one chapter.
    std::vector<double> Chapters;
};

// Makes the image. Throws std::runtime_error naming the image (or base::FileError naming the
// MPEG file) when it cannot: a name that does not fit the format, a target that is refused,
// a missing tool, a tool that fails. Nothing of the old image is lost on a failure, and no
// work file is left behind.
void MakeDiscImage(const DiscImageRequest& request);

} // namespace disc
