#pragma once

#include "Args.h"

namespace cli {

// Each command takes its parsed options and plain arguments and returns the exit code.
// Commands throw UsageError for a malformed command line and std::exception for a file that
// cannot be used or a step that fails.
using Command = int (*)(const Args& args);

int EffectsCommand(const Args& args);
int EffectCommand(const Args& args);
int GalleryCommand(const Args& args);
int ProjectCreateCommand(const Args& args);
int ProjectShowCommand(const Args& args);
int ConvertCommand(const Args& args);
int PlanCommand(const Args& args);
int FrameCommand(const Args& args);
int DiscImageCommand(const Args& args);
int InfoCommand(const Args& args);

} // namespace cli
