#pragma once

#include "OutputProfile.h"

#include "external/MclDef.h"

#include <string>

namespace convert {

// Hands the profile's parameters to the encoder, MPEG-2 switch first, and an MP4 profile's
// constant quality.
void ApplyOutputProfile(MclEncoder* encoder, const OutputProfile& profile);

// The same for the disc profile of that name; a name that is none of the six makes no call.
void ApplyOutputProfile(MclEncoder* encoder, const std::string& name);

} // namespace convert
