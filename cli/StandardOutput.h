#pragma once

// "-o -": a command that makes one file writes it to the standard output instead, for a
// program at the other end of a pipe; its messages then go to the standard error.

#include <cstdio>
#include <string>

namespace cli {

// Whether the output path names the standard output.
bool WritesToStandardOutput(const std::string& output);

// Throws UsageError when the file would go to the standard output and that is a terminal,
// where its bytes are no use to anyone.
void RefuseTerminalOutput(const std::string& output);

// Where the command's messages go: the standard output, or the standard error when the
// file goes to the standard output (which RefuseTerminalOutput checks first).
FILE* MessageStream(const std::string& output);

} // namespace cli
