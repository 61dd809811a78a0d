#pragma once

// What each command of veltrano-cli takes: its options, its plain arguments, its usage line.

#include "Commands.h"

#include <vector>

namespace cli {

struct OptionSpec {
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

struct CommandSpec {
    const char* path; // "convert", or "project create"
    Command run;
    const char* summary;
    const char* usage;
    const char* arguments; // the plain arguments, as the help names them; null for none
    std::vector<OptionSpec> options;
};

const std::vector<CommandSpec>& CommandTable();

} // namespace cli
