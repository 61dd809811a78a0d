#pragma once

// "-o -": a command that makes one file writes it to the standard output instead, for a
// program at the other end of a pipe.

#include <cstdio>
#include <string>

namespace cli {

// Whether the output path names the standard output.
bool WritesToStandardOutput(const std::string& output);

// Throws UsageError when the file would go to the standard output and that is a terminal,
// where its bytes are no use to anyone.
void RefuseTerminalOutput(const std::string& output);

// Where a command that writes a file prints its result: the standard output, or the
// messages' stream (Messages.h) when the file goes there (which RefuseTerminalOutput checks
// first).
FILE* ResultStream(const std::string& output);

} // namespace cli
