#pragma once

#include "convert/ConversionInput.h"
#include "effects/Geometry.h"
#include "imaging/ScaleToFit.h"

#include <string>

namespace cli {

// A size as the JSON array [width, height]; a rectangle as [left, top, right, bottom].
std::string JsonSize(const imaging::FittedSize& size);
std::string JsonRect(const effects::Rect& r);

} // namespace cli
