#pragma once

#include <string>
#include <vector>

namespace cli {

// Each command takes the arguments after its name and returns the exit code. Commands throw
// UsageError for a malformed command line and std::exception for everything else.
using Command = int (*)(const std::vector<std::string>& args);

struct CommandEntry {
    const char* name;
    Command run;
    const char* usage;
};

int EffectsCommand(const std::vector<std::string>& args);
int EffectCommand(const std::vector<std::string>& args);
int GalleryCommand(const std::vector<std::string>& args);
int ProjectCommand(const std::vector<std::string>& args);
int ConvertCommand(const std::vector<std::string>& args);
int PlanCommand(const std::vector<std::string>& args);
int FrameCommand(const std::vector<std::string>& args);
int DiscImageCommand(const std::vector<std::string>& args);
int InfoCommand(const std::vector<std::string>& args);

} // namespace cli
