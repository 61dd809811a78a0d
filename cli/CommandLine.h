#pragma once

// The command line of veltrano-cli: one parser for every command, the help and the version,
// and the exit status of each way a run can end.

namespace cli {

// Exit statuses: 0 done, 1 a file that cannot be used or a step that failed, 2 a command line
// that does not fit the command's usage.
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int RunCommandLine(int argc, char** argv);

} // namespace cli
