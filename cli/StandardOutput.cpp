/*
 * Handles the "-" output path. It recognises that path, refuses it when the standard output is a
 * terminal, and chooses where a command's summary line goes so that it never mixes with the file's
 * bytes.
 */
#include "StandardOutput.h"

#include "Args.h"
#include "Messages.h"

#include "base/OutputTarget.h"

#include <unistd.h>

namespace cli {

bool WritesToStandardOutput(const std::string& output)
{
    return output == base::kStandardOutput;
}

void RefuseTerminalOutput(const std::string& output)
{
    if (WritesToStandardOutput(output) && ::isatty(STDOUT_FILENO))
        throw UsageError("-o - writes to the standard output, which is a terminal: send it to a "
                         "file or a program");
}

FILE* ResultStream(const std::string& output)
{
    RefuseTerminalOutput(output);
    // With "-o -" the summary goes to Messages(), leaving the standard output to the file; under
    // -q the summary is dropped.
    return WritesToStandardOutput(output) ? Messages() : stdout;
}

} // namespace cli
