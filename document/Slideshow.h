#pragma once

// The slideshow being edited: the photo list, the music list and the output settings. The
// window holds one from start-up to exit and its controls show and edit its parts; the
// command line builds one from a project file or from its arguments. Both turn it into a
// conversion's input with ConversionInputOf.

#include "MusicList.h"
#include "OutputSettings.h"
#include "PhotoList.h"

#include "convert/ConversionInput.h"

namespace document {

struct Slideshow {
    PhotoList Photos;
    MusicList Music;
    // Saved with the project and restored from a project that holds them; a new project
    // leaves them as they are.
    OutputSettings Output;
};

// What a conversion of the slideshow reads: every photo's path and rotation text and every
// music path, in list order, with the format, TV system, seconds per photo and output path.
convert::ConversionInput ConversionInputOf(const Slideshow& show);

} // namespace document
