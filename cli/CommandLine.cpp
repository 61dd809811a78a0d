/*
 * Builds one CLI11 parser from the command table, parses argv up to a "--" mark, then runs the
 * single table command that was parsed. declareCommands turns each CommandDef into a subcommand
 * and nests two-word paths under a group; it records each command's options in a BoundCommand.
 * After parsing, argsOf copies what every option received into an Args and appends the words after
 * "--" as plain arguments. Help, version and parse errors end the run before any command starts. A
 * UsageError exits with status 2 after printing the usage; any other exception exits with 1.
 */
#include "CommandLine.h"

#include "CommandTable.h"
#include "Messages.h"

#include "ffmpeg/QuietLog.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <cstdio>
#include <exception>
#include <memory>
#include <string_view>
#include <sys/stat.h>

#ifndef VELTRANO_VERSION
#error "VELTRANO_VERSION is set by the build"
#endif

namespace cli {
namespace {

// One command as declared to the parser, with the options to read back after parsing.
struct BoundCommand {
    // Points into the static vector that CommandTable returns, so it stays valid for the whole
    // run.
    const CommandDef* def = nullptr;
    CLI::App* app = nullptr;
    // Holds each declared name with its parser option, in table order, so argsOf can file the
    // results under the name the command asks for.
    std::vector<std::pair<std::string, CLI::Option*>> options;
    // Null when the command takes no plain arguments; argsOf then rejects any words after "--".
    CLI::Option* positional = nullptr;
};

// Used as a transform on options that have choices, so "PAL" and "pal" reach the command as the
// same value.
std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void declareOption(BoundCommand& bound, const OptionDef& o)
{
    std::string help = o.help;
    // The choices are appended to the help, so the TV option reads "TV system: ntsc|pal".
    if (o.choices)
        help += std::string(": ") + o.choices;
    CLI::Option* option = nullptr;
    if (o.kind == OptionDef::Kind::Flag) {
        option = bound.app->add_flag(o.name)->description(help);
    } else {
        option = bound.app->add_option(o.name)->description(help)->type_name("VALUE");
        // A list takes one or more values each time it is given and keeps them all. For example,
        // "--photo a.jpg b.jpg --photo c.jpg" yields three values.
        if (o.kind == OptionDef::Kind::List)
            option->expected(1, CLI::detail::expected_max_vector_size)
                ->allow_extra_args()
                ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                ->type_name("VALUE...");
    }
    if (o.choices)
        option->transform(lowerCase)->type_name(o.choices);
    bound.options.emplace_back(o.name, option);
}

// The subcommand for "project create" is "create" under "project".
CLI::App* commandApp(CLI::App& root, const std::string& path, const char* summary)
{
    // A one-word path becomes a top-level subcommand. For a longer path, the first word names a
    // group that holds the rest.
    const size_t space = path.find(' ');
    if (space == std::string::npos)
        return root.add_subcommand(path, summary);
    const std::string group = path.substr(0, space);
    CLI::App* parent = nullptr;
    // get_subcommand throws OptionNotFound for a group that does not exist yet, so the first
    // command of a group creates it and later commands find it.
    try {
        parent = root.get_subcommand(group);
    } catch (const CLI::OptionNotFound&) {
        parent = root.add_subcommand(group, "project files: create, show");
        // The group on its own is not a command, so one of its subcommands has to follow it.
        parent->require_subcommand(1);
    }
    return parent->add_subcommand(path.substr(space + 1), summary);
}

std::vector<BoundCommand> declareCommands(CLI::App& root)
{
    std::vector<BoundCommand> commands;
    for (const CommandDef& def : CommandTable()) {
        BoundCommand bound;
        bound.def = &def;
        bound.app = commandApp(root, def.path, def.summary);
        bound.app->footer(std::string("usage: ") + def.usage);
        for (const OptionDef& o : def.options)
            declareOption(bound, o);
        // Only commands that describe plain arguments get the catch-all "args" option. The
        // description doubles as its type name in help, such as "PHOTO".
        if (def.arguments)
            bound.positional = bound.app->add_option("args")
                                   ->description("plain arguments")
                                   ->allow_extra_args()
                                   ->expected(0, CLI::detail::expected_max_vector_size)
                                   ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                                   ->type_name(def.arguments);
        // The subcommand pointers are owned by root, so root has to outlive the returned vector;
        // it does, since both live in RunCommandLine.
        commands.push_back(bound);
    }
    return commands;
}

// The plain arguments after "--" are the command's whatever they look like.
Args argsOf(const BoundCommand& bound, const std::vector<std::string>& afterMark)
{
    Args args;
    // An option given at least once is copied. A flag expects no values, so it gets one empty
    // string per occurrence, which keeps has() true and keeps the count.
    for (const auto& [name, option] : bound.options)
        if (option->count() > 0)
            args.add(name,
                     option->get_items_expected_max() == 0
                         ? std::vector<std::string>(option->count(), std::string())
                         : option->results());
    std::vector<std::string> positional;
    if (bound.positional)
        positional = bound.positional->results();
    // Words after "--" come after the parsed plain arguments, even when they start with "-".
    positional.insert(positional.end(), afterMark.begin(), afterMark.end());
    // Without an "args" option, positional holds exactly the words after "--", and any such word
    // is rejected.
    if (!bound.positional && !positional.empty())
        throw UsageError("unexpected argument \"" + positional[0] + "\"");
    args.setPositional(std::move(positional));
    return args;
}

const BoundCommand* chosenCommand(const std::vector<BoundCommand>& commands)
{
    // The search covers only table commands, in table order. A group such as "project" is not
    // among them, so its leaf is what gets found.
    for (const BoundCommand& c : commands)
        if (c.app->parsed())
            return &c;
    return nullptr;
}

// A name that starts with "-" reads as an option; say how to give such a file.
std::string fileHint(const std::string& message, int argc, char** argv)
{
    // The hint is given only for an argument that starts with "-" and is longer than "-" alone,
    // names an existing file, and appears in the parser's message. An example is a photo named
    // "-beach.jpg" that was rejected as an unknown option.
    for (int i = 1; i < argc; ++i) {
        struct stat info = {};
        if (argv[i][0] == '-' && argv[i][1] != '\0' && ::stat(argv[i], &info) == 0
            && message.find(argv[i]) != std::string::npos)
            return std::string("\n(a file whose name starts with \"-\" is given as ./") + argv[i]
                + ", or after --)";
    }
    return "";
}

// The usage of a command; of every command of its group for "project create" and the like.
std::string usageOf(const std::string& path)
{
    // For "project create" the group is "project ", so every project command is listed. For the
    // bare group "project", other.starts_with("project ") lists both project commands.
    const std::string group = path.substr(0, path.find(' ')) + " ";
    std::string usage;
    for (const CommandDef& def : CommandTable()) {
        const std::string other = def.path;
        if (other == path || (path.find(' ') != std::string::npos && other.starts_with(group))
            || other.starts_with(path + " "))
            usage += (usage.empty() ? "" : "\n  ") + std::string(def.usage);
    }
    return usage;
}

int usageError(const std::string& command, const std::string& message)
{
    // A known command is named after the program, as in "veltrano-cli convert: message".
    std::fprintf(stderr, "veltrano-cli%s%s: %s\n", command.empty() ? "" : " ", command.c_str(),
                 message.c_str());
    if (!command.empty())
        std::fprintf(stderr, "usage: %s\n", usageOf(command).c_str());
    else
        std::fprintf(stderr, "run veltrano-cli --help for the commands\n");
    return kExitUsage;
}

int runCommand(const BoundCommand& command, const std::vector<std::string>& afterMark)
{
    const std::string name = command.def->path;
    try {
        const Args args = argsOf(command, afterMark);
        // Quiet output is set from -q before the command runs, so all of the command's own output
        // obeys it.
        SetQuiet(args.has("-q"));
        return command.def->run(args);
    } catch (const UsageError& e) {
        return usageError(name, e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "veltrano-cli %s: %s\n", name.c_str(), e.what());
        return kExitFailure;
    }
}

} // namespace

int RunCommandLine(int argc, char** argv)
{
    CLI::App root("veltrano-cli: photos and music to an MPEG file for VCD, SVCD or DVD",
                  "veltrano-cli");
    root.set_version_flag("--version", "veltrano-cli " VELTRANO_VERSION);
    root.require_subcommand(1);
    root.footer("Run veltrano-cli COMMAND --help for the options of a command.\n"
                "Exit status: 0 done, 1 a file could not be used or a step failed, 2 a command "
                "line that does not fit the usage.");
    const std::vector<BoundCommand> commands = declareCommands(root);

    // With no command at all, the help goes to standard error with status 2. --help instead prints
    // to standard output with status 0.
    if (argc < 2) {
        std::fputs(root.help().c_str(), stderr);
        return kExitUsage;
    }
    // "--" ends the options: what follows is handed to the command as plain arguments.
    int parsed = 1;
    // Only argv up to "--" is parsed. For "veltrano-cli convert --photo a.jpg -- -b.jpg", parsed
    // stops at 4, the parser sees "convert --photo a.jpg", and afterMark is {"-b.jpg"}.
    while (parsed < argc && std::string_view(argv[parsed]) != "--")
        ++parsed;
    // When no "--" was given, parsed equals argc, and min keeps the start at argc, which gives an
    // empty list.
    const std::vector<std::string> afterMark(argv + std::min(parsed + 1, argc), argv + argc);
    try {
        root.parse(parsed, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(root.help().c_str(), stdout);
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        std::fputs(root.help("", CLI::AppFormatMode::All).c_str(), stdout);
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::printf("%s\n", root.version().c_str());
        return 0;
    } catch (const CLI::ParseError& e) {
        const BoundCommand* command = chosenCommand(commands);
        // This case is a first word that is not an option when no subcommand matched; it is
        // reported with no usage. Otherwise the matched command's usage is printed, or the group's
        // when only "project" was reached.
        if (!command && argv[1][0] != '-' && root.get_subcommands().empty())
            return usageError("", std::string("unknown command \"") + argv[1] + "\"");
        const std::vector<CLI::App*> chosen = root.get_subcommands();
        const std::string name = command ? command->def->path
            : chosen.empty()             ? ""
                                         : chosen[0]->get_name();
        return usageError(name, e.what() + fileHint(e.what(), argc, argv));
    }
    // FFmpeg's own chatter (encoder advice, decoder complaints) is not for the user; real
    // failures reach the user as errors of the command, naming the file.
    av::KeepQuiet();
    const BoundCommand* command = chosenCommand(commands);
    if (!command)
        return usageError("", "give a command");
    return runCommand(*command, afterMark);
}

} // namespace cli
