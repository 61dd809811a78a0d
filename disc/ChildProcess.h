#pragma once

// Runs an authoring tool as a child program: an argument vector searched for on PATH, never a
// shell, so that no byte of a file name is ever read as a command.

#include <string>
#include <vector>

namespace disc {

struct ToolCall {
    std::string Program; // "dvdauthor", looked up on PATH
    std::string Package; // the Debian package that installs it, named when it is missing
    std::vector<std::string> Args; // after the program's name
    std::vector<std::string> Environment; // "NAME=value" set for the child on top of ours
    int OutputFd = -1; // the child's standard output; -1: captured with its error stream
};

// Runs the tool and waits for it. Its standard input is /dev/null. Returns what it wrote on
// its error stream (and its standard output, unless OutputFd is given). Throws
// std::runtime_error "<shownPath>: <tool> is not installed (Debian package "<package>")" when
// it cannot be found, and "<shownPath>: <tool> failed (<status>): <its last lines>" when it
// ends with an error.
std::string RunTool(const ToolCall& call, const std::string& shownPath);

// The last lines of a tool's output worth showing: at most maxLines lines that are not
// empty, progress lines overwritten by a carriage return left out, joined by "; ".
std::string LastLines(const std::string& output, size_t maxLines);

} // namespace disc
