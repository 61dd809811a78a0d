#pragma once

// The two choices that pick an output profile: the disc the video is made for and the TV
// system it plays on. The output settings hold them; the conversion reads them.

namespace convert {

enum class DiscFormat { VCD, SVCD, DVD };
enum class TvSystem { NTSC, PAL };

} // namespace convert
