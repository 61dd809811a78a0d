#pragma once

#include "external/MclDef.h"

#include <string>

namespace convert {

// Hands the named profile's parameters to the encoder, MPEG-2 switch first; a name that is
// none of the six makes no call.
void ApplyOutputProfile(MclEncoder* encoder, const std::string& name);

} // namespace convert
