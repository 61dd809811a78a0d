#pragma once

// What each command of veltrano-cli takes: its options, its plain arguments, its usage line.

#include "Commands.h"

#include <vector>

namespace cli {

struct OptionDef {
    enum class Kind {
        Value, // --name VALUE, once
        List, // --name VALUE... (every value up to the next option; may be given again)
        Flag, // --name
    };
    const char* name;
    Kind kind;
    const char* help;
    const char* choices = nullptr; // "vcd|svcd|dvd": the value is taken in any letter case
};

struct CommandDef {
    const char* path; // "convert", or "project create"
    Command run;
    const char* summary;
    const char* usage;
    const char* arguments; // the plain arguments, as the help names them; null for none
    std::vector<OptionDef> options;
};

const std::vector<CommandDef>& CommandTable();

} // namespace cli
