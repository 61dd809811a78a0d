#include "OutputProfile.h"

#include <stdexcept>

namespace convert {

// The PAL byte rates are single-precision constants (exact in binary); the NTSC ones are
// extended-precision decimals.
const OutputProfile OutputProfiles[OutputProfileCount] = {
    {"VCD-NTSC",
     352,
     240,
     30000.0 / 1001.0,
     false,
     1,
     {1150, 0, 1151},
     1,
     44100,
     2,
     16,
     224,
     143763.3L},
    {"VCD-PAL", 352, 288, 25.0, false, 1, {1150, 0, 1151}, 1, 44100, 2, 16, 224, 143865.25L},
    {"SVCD-NTSC",
     480,
     480,
     30000.0 / 1001.0,
     true,
     3,
     {2376, 1982, 2420},
     1,
     44100,
     2,
     16,
     384,
     264535.1L},
    {"SVCD-PAL", 480, 576, 25.0, true, 3, {2376, 1982, 2420}, 1, 44100, 2, 16, 384, 266695.4L},
    {"DVD-NTSC",
     720,
     480,
     30000.0 / 1001.0,
     true,
     4,
     {6000, 2500, 8000},
     2,
     48000,
     2,
     16,
     384,
     383669.4L},
    {"DVD-PAL", 720, 576, 25.0, true, 4, {6000, 2500, 8000}, 2, 48000, 2, 16, 384, 397830.5L},
};

std::string ProfileName(DiscFormat format, TvSystem tv)
{
    const char* f = format == DiscFormat::VCD ? "VCD" : format == DiscFormat::SVCD ? "SVCD" : "DVD";
    return std::string(f) + (tv == TvSystem::NTSC ? "-NTSC" : "-PAL");
}

const OutputProfile* FindOutputProfile(const std::string& name)
{
    for (const OutputProfile& p : OutputProfiles)
        if (name == p.Name)
            return &p;
    return nullptr;
}

const OutputProfile& SelectOutputProfile(DiscFormat format, TvSystem tv)
{
    return *FindOutputProfile(ProfileName(format, tv));
}

double JobFrameRate(TvSystem tv)
{
    return tv == TvSystem::NTSC ? 29.97 : 25.0;
}

} // namespace convert
