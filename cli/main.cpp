// veltrano-cli: the headless companion of the desktop program.

#include "Args.h"
#include "Commands.h"

#include "ffmpeg/QuietLog.h"

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

const cli::CommandEntry kCommands[] = {
    {"effects", cli::EffectsCommand, "veltrano-cli effects"},
    {"effect", cli::EffectCommand,
     "veltrano-cli effect N --progress P --from A.png --to B.png -o OUT.png|- [--step S] "
     "[--seed K]"},
    {"gallery", cli::GalleryCommand, "veltrano-cli gallery -o DIR [--size WxH]"},
    {"project", cli::ProjectCommand,
     "veltrano-cli project create OUT.vlt [--photo FILE...] [--music FILE...] "
     "[--rotate N=ANGLE...] [-o OUT.mpg] [--format F] [--tv T] [--seconds N] [--fit M] "
     "[--[no-]fade] [--[no-]exif-rotation]\n  veltrano-cli project show FILE.vlt [--json]"},
    {"convert", cli::ConvertCommand,
     "veltrano-cli convert (PROJECT.vlt | --photo FILE... [--music FILE...]) -o OUT.mpg|- "
     "(-o may be left out for a project that stores it; options override a project's) "
     "[--format vcd|svcd|dvd] [--tv ntsc|pal] [--seconds N] [--seed K] [--effect N] "
     "[--fit display|pixels] [--no-fade] [--no-exif-rotation] [--disc-image OUT.iso|OUT.cue]"},
    {"plan", cli::PlanCommand,
     "veltrano-cli plan (PROJECT.vlt | --photo FILE... [--music FILE...]) [--format F] [--tv T] "
     "[--seconds N] [--fit display|pixels] [--json] [--no-exif-rotation]"},
    {"frame", cli::FrameCommand,
     "veltrano-cli frame PHOTO --format vcd|svcd|dvd --tv ntsc|pal [--rotation TEXT] -o OUT.png|- "
     "[--fit display|pixels] [--json] [--no-exif-rotation]"},
    {"disc-image", cli::DiscImageCommand,
     "veltrano-cli disc-image IN.mpg OUT.iso|OUT.cue [--format vcd|svcd|dvd [--tv ntsc|pal]] "
     "[PROJECT.vlt | --photo FILE... [--seconds N]]"},
    {"info", cli::InfoCommand, "veltrano-cli info FILE..."},
};

void printUsage(FILE* out)
{
    std::fprintf(out, "usage:\n");
    for (const auto& c : kCommands)
        std::fprintf(out, "  %s\n", c.usage);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        printUsage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("veltrano-cli %s\n", VELTRANO_VERSION);
        return 0;
    }
    // FFmpeg's own chatter (encoder advice, decoder complaints) is not for the user; real
    // failures reach the user as errors of the command, naming the file.
    av::KeepQuiet();
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const auto& c : kCommands) {
        if (std::strcmp(argv[1], c.name) != 0)
            continue;
        try {
            return c.run(args);
        } catch (const cli::UsageError& e) {
            std::fprintf(stderr, "veltrano-cli %s: %s\nusage: %s\n", c.name, e.what(), c.usage);
            return 2;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "veltrano-cli %s: %s\n", c.name, e.what());
            return 2;
        }
    }
    std::fprintf(stderr, "veltrano-cli: unknown command \"%s\"\n", argv[1]);
    printUsage(stderr);
    return 2;
}
