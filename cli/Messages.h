#pragma once

// Where progress, warnings and the lines that say what was written go: the standard error,
// so that the standard output holds only results; nowhere under -q, where only errors are
// printed.

#include <cstdio>

namespace cli {

void SetQuiet(bool quiet);

// The standard error, or a stream that drops what it is given when quiet.
FILE* Messages();

} // namespace cli
