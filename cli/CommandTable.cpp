/*
 * Declares every command of veltrano-cli: its path, the function that runs it, a summary, a usage
 * line, a description of its plain arguments and its options. Options are kept in small shared
 * groups (quiet, overwrite, output settings, file lists). options() joins the groups each command
 * needs, so a shared option is written once. CommandLine turns each entry into a parser subcommand
 * and reads option values back under the names given here.
 */
#include "CommandTable.h"

#include <initializer_list>
#include <span>

namespace cli {
namespace {

using K = OptionDef::Kind;

// These choice strings are '|'-separated. CommandLine appends them to the help, uses them as the
// value's type name and lower-cases the value given.
const char* const kFormats = "vcd|svcd|dvd|mp4";
// These are the formats without mp4, offered only by disc-image.
const char* const kDiscFormats = "vcd|svcd|dvd";
const char* const kMp4Sizes = "720p|1080p";
const char* const kTvSystems = "ntsc|pal";
const char* const kFits = "display|pixels";

// Every command includes this group, and runCommand reads -q for each of them to set quiet output.
const OptionDef kQuiet[] = {{"-q", K::Flag, "quiet: no progress, no messages but errors"}};

// This group is shared by the commands that write a file the user may already have: effect,
// convert, frame and disc-image.
const OptionDef kOverwrite[] = {
    {"-y", K::Flag, "overwrite an existing output file without asking"},
    {"-n", K::Flag, "never overwrite an existing output file"},
};

// These output settings are shared by project create, convert and plan. Paired flags such as
// --fade and --no-fade are two separate options, each read by its own name.
const OptionDef kOutputSettings[] = {
    {"--format", K::Value, "disc format, or an MP4 file", kFormats},
    {"--size", K::Value, "frame size of an MP4 file (default 1080p)", kMp4Sizes},
    {"--tv", K::Value, "TV system", kTvSystems},
    {"--seconds", K::Value, "seconds each photo is shown, 1 to 60"},
    {"--fit", K::Value, "fit photos to the picture the TV shows, or to the frame's pixels", kFits},
    {"--fade", K::Flag, "fade the music out at the end"},
    {"--no-fade", K::Flag, "let the music stop without fading"},
    {"--exif-rotation", K::Flag, "turn photos as their EXIF orientation asks"},
    {"--no-exif-rotation", K::Flag, "leave photos as stored"},
};

// These lists are shared by project create, convert, plan and disc-image.
const OptionDef kFileLists[] = {
    {"--photo", K::List, "photo files"},
    {"--music", K::List, "music files"},
};

// The options of a command: its own and the shared groups, in this order.
std::vector<OptionDef> options(std::initializer_list<std::span<const OptionDef>> groups)
{
    // Groups are joined in the order listed, which is also the order in the help. CLI11 rejects a
    // name declared twice on one command, so a name may appear in only one of a command's groups.
    std::vector<OptionDef> all;
    for (const std::span<const OptionDef> group : groups)
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

// Here --progress is a number, while convert's --progress is a choice of bar or json. Each command
// reads only its own declarations, so one name can carry different meanings.
const OptionDef kEffectOptions[] = {
    {"--progress", K::Value, "stage of the effect, 0 to 100"},
    {"--from", K::Value, "the picture shown before (PNG)"},
    {"--to", K::Value, "the picture shown after (PNG), the same size"},
    {"-o", K::Value, "the PNG to write, or - for the standard output"},
    {"--step", K::Value, "progress step, 1 to 100"},
    {"--seed", K::Value, "generator seed for the random effects"},
};

// The gallery's --size is WxH text, unlike the 720p|1080p choice that --size offers elsewhere.
const OptionDef kGalleryOptions[] = {
    {"-o", K::Value, "the folder for the contact sheets"},
    {"--size", K::Value, "size of each stage, WxH"},
};

// Each --rotate value has the form N=ANGLE, with N counted from 1; for example, "--rotate 2=90
// 3=180" gives two values.
const OptionDef kCreateOptions[] = {
    {"--rotate", K::List, "turn photo N (counted from 1) by ANGLE: N=ANGLE..."},
    {"-o", K::Value, "the MPEG file the project converts to"},
};

const OptionDef kShowOptions[] = {{"--json", K::Flag, "print JSON"}};

// -o may be "-" for the standard output, and the extension given to --disc-image chooses .iso for
// a DVD or .cue otherwise, as the help states.
const OptionDef kConvertOptions[] = {
    {"-o", K::Value, "the MPEG file to write, or - for the standard output"},
    {"--seed", K::Value, "generator seed for the choice of effects"},
    {"--bit-exact", K::Flag, "the same bytes on any machine for the same seed (slower)"},
    {"--effect", K::Value, "use effect N for every change of photo"},
    {"--disc-image", K::Value, "also write a disc image (.iso for a DVD, .cue otherwise)"},
    {"--progress", K::Value, "progress as a terminal bar or as JSON lines", "bar|json"},
};

const OptionDef kPlanOptions[] = {
    {"--json", K::Flag, "print JSON"},
};

// frame declares its own copies of the output options rather than sharing kOutputSettings. It adds
// --rotation and -o, and leaves out --seconds and the fade and --exif-rotation flags.
const OptionDef kFrameOptions[] = {
    {"--format", K::Value, "disc format, or an MP4 file", kFormats},
    {"--size", K::Value, "frame size of an MP4 file (default 1080p)", kMp4Sizes},
    {"--tv", K::Value, "TV system", kTvSystems},
    {"--rotation", K::Value, "turn the photo: -90, 90 or 180"},
    {"--fit", K::Value, "fit to the picture the TV shows, or to the frame's pixels", kFits},
    {"-o", K::Value, "the PNG to write, or - for the standard output"},
    {"--json", K::Flag, "print the frame's geometry as JSON"},
    {"--no-exif-rotation", K::Flag, "leave the photo as stored"},
};

// disc-image accepts --fit, --no-fade and --no-exif-rotation, and its help marks them as ignored,
// so a command line that includes them still parses.
const OptionDef kDiscImageOptions[] = {
    {"--format", K::Value, "disc format, when the MPEG file does not tell", kDiscFormats},
    {"--tv", K::Value, "TV system", kTvSystems},
    {"--seconds", K::Value, "seconds each photo was shown, for the chapters"},
    {"--fit", K::Value, "ignored: the fit of the photos", kFits},
    {"--no-fade", K::Flag, "ignored"},
    {"--no-exif-rotation", K::Flag, "ignored"},
};

} // namespace

const std::vector<CommandDef>& CommandTable()
{
    // This is a function-local static built on the first call, so the CommandDef pointers that
    // CommandLine keeps stay valid for the whole run. Each entry gives the path, runner, summary,
    // usage, plain-argument description and options. A nullptr description gives the command no
    // "args" option, and a two-word path nests under its first word.
    static const std::vector<CommandDef> commands = {
        {"effects", EffectsCommand, "list the transition effects", "veltrano-cli effects", nullptr,
         options({kQuiet})},
        {"effect", EffectCommand, "draw one stage of an effect",
         "veltrano-cli effect N --progress P --from A.png --to B.png -o OUT.png|- [--step S] "
         "[--seed K]",
         "N", options({kEffectOptions, kOverwrite, kQuiet})},
        {"gallery", GalleryCommand, "draw contact sheets of every effect",
         "veltrano-cli gallery -o DIR [--size WxH]", nullptr, options({kGalleryOptions, kQuiet})},
        {"project create", ProjectCreateCommand,
         "write a project file from photos, music and output settings",
         "veltrano-cli project create OUT.vlt [--photo FILE...] [--music FILE...] "
         "[--rotate N=ANGLE...] [-o OUT.mpg] [--format F [--size S]] [--tv T] [--seconds N] "
         "[--fit M] "
         "[--[no-]fade] [--[no-]exif-rotation]",
         "OUT.vlt", options({kFileLists, kCreateOptions, kOutputSettings, kQuiet})},
        {"project show", ProjectShowCommand, "show the lists and settings of a project file",
         "veltrano-cli project show FILE.vlt [--json]", "FILE.vlt",
         options({kShowOptions, kQuiet})},
        {"convert", ConvertCommand, "convert a slideshow to an MPEG file",
         "veltrano-cli convert (PROJECT.vlt | --photo FILE... [--music FILE...]) -o OUT.mpg|- "
         "(-o may be left out for a project that stores it; options override a project's) "
         "[--format vcd|svcd|dvd|mp4 [--size 720p|1080p]] [--tv ntsc|pal] [--seconds N] [--seed K] "
         "[--bit-exact] [--effect N] "
         "[--fit display|pixels] [--no-fade] [--no-exif-rotation] [--disc-image OUT.iso|OUT.cue] "
         "[--progress bar|json] [-y|-n] [-q]",
         "PROJECT.vlt",
         options({kFileLists, kConvertOptions, kOutputSettings, kOverwrite, kQuiet})},
        {"plan", PlanCommand, "show what a conversion would make",
         "veltrano-cli plan (PROJECT.vlt | --photo FILE... [--music FILE...]) [--format F] [--tv "
         "T] "
         "[--seconds N] [--fit display|pixels] [--json] [--no-exif-rotation]",
         "PROJECT.vlt", options({kFileLists, kOutputSettings, kPlanOptions, kQuiet})},
        {"frame", FrameCommand, "draw the frame a photo leads to",
         "veltrano-cli frame PHOTO --format vcd|svcd|dvd|mp4 [--size 720p|1080p] --tv ntsc|pal "
         "[--rotation TEXT] "
         "-o OUT.png|- [--fit display|pixels] [--json] [--no-exif-rotation] [-y|-n]",
         "PHOTO", options({kFrameOptions, kOverwrite, kQuiet})},
        {"disc-image", DiscImageCommand, "make a disc image of an MPEG file made earlier",
         "veltrano-cli disc-image IN.mpg OUT.iso|OUT.cue [--format vcd|svcd|dvd [--tv ntsc|pal]] "
         "[PROJECT.vlt | --photo FILE... [--seconds N]] [-y|-n]",
         "IN.mpg OUT [PROJECT.vlt]", options({kDiscImageOptions, kFileLists, kOverwrite, kQuiet})},
        {"info", InfoCommand, "show the texts the lists show for files",
         "veltrano-cli info FILE...", "FILE", options({kQuiet})},
    };
    return commands;
}

} // namespace cli
