#pragma once

// An existing output file is not overwritten unless the user says so: -y overwrites, -n never
// does, and without either the user is asked on a terminal; with no terminal to ask, the
// command refuses. The standard output ("-"), FIFOs and devices are written without asking,
// as are names that do not exist yet.

#include "Args.h"

#include <string>

namespace cli {

// Throws std::runtime_error naming the file when it may not be overwritten; UsageError for
// -y and -n together.
void CheckOverwrite(const std::string& path, const Args& args);

} // namespace cli
