#include "OutputSettings.h"

#include "PathText.h"
#include "RotationText.h"

#include <algorithm>
#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace document {
namespace {

std::string homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

} // namespace

OutputSettings OutputSettings::Defaults()
{
    OutputSettings settings;
    settings.OutputPath = DefaultOutputPath();
    return settings;
}

void OutputSettings::SelectFormat(DiscFormat format)
{
    Format = format;
    FrameSizeText = document::FrameSizeText(Format, System);
}

void OutputSettings::SelectTvSystem(TvSystem system)
{
    System = system;
    FrameSizeText = document::FrameSizeText(Format, System);
}

void OutputSettings::ChooseOutputFile(std::string_view result)
{
    if (!result.empty())
        OutputPath = ChangeFileExt(result, ".mpg");
}

std::string FrameSizeText(DiscFormat format, TvSystem system)
{
    const bool ntsc = system == TvSystem::NTSC;
    switch (format) {
    case DiscFormat::VCD:
        return ntsc ? "352 x 240" : "352 x 288";
    case DiscFormat::SVCD:
        return ntsc ? "480 x 480" : "480 x 576";
    case DiscFormat::DVD:
        return ntsc ? "720 x 480" : "720 x 576";
    }
    return {};
}

int SecondsPerPhotoFromText(std::string_view text)
{
    if (!IsWholeNumber(text))
        return 1;
    return std::clamp(WholeNumberOf(text), 1, 60);
}

std::string DefaultOutputPath()
{
    std::string home = homeFolder();
    if (home.back() != '/')
        home += '/';
    return home + "myphotos.mpg";
}

std::string OutputDialogFolder(std::string_view initial)
{
    if (initial.empty())
        return "/";
    return std::string(FolderPart(initial));
}

} // namespace document
