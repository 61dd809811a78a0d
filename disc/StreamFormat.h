#pragma once

// Which disc an MPEG file was made for, read from its own stream: the video's frame size and
// whether it is MPEG-1 or MPEG-2, matched against the output profiles.

#include "convert/DiscFormat.h"

#include <string>

namespace disc {

struct StreamFormat {
    convert::DiscFormat Format;
    convert::TvSystem Tv;
    int Width = 0;
    int Height = 0;
};

// Reads the first video sequence header of the program stream at path. Throws
// base::FileError naming the file when it cannot be read, holds no MPEG video, or its
// frame size fits no profile.
StreamFormat ReadStreamFormat(const std::string& path);

} // namespace disc
