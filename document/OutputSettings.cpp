#include "OutputSettings.h"

#include "base/PathText.h"
#include "base/WholeNumber.h"
#include "convert/OutputProfile.h"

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
        OutputPath = base::ChangeFileExt(result, ".mpg");
}

std::string FrameSizeText(DiscFormat format, TvSystem system)
{
    const convert::OutputProfile& profile = convert::SelectOutputProfile(format, system);
    return std::to_string(profile.FrameWidth) + " x " + std::to_string(profile.FrameHeight);
}

int SecondsPerPhotoFromText(std::string_view text)
{
    const std::optional<int32_t> seconds = base::WholeNumberOf(text);
    return seconds ? std::clamp(*seconds, 1, 60) : 1;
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
    return std::string(base::FolderPart(initial));
}

} // namespace document
