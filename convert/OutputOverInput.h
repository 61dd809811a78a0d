#pragma once

#include "ConversionInput.h"

namespace convert {

// Refuses an output path that leads to one of the run's own files (a photo, a music file,
// the project file), whatever names, symbolic or hard links lead there: the run would read
// what it is writing, and its file would take the input's place. Throws std::runtime_error
// naming both files; reads nothing and writes nothing.
void RefuseOutputOverInput(const ConversionInput& input);

} // namespace convert
