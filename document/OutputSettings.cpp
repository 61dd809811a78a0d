/*
 * Keeps the output settings in step with the user's picks: each format or system change recomputes
 * the frame size text from the output profile, and a change between disc and MP4 adjusts the
 * output file's extension. The free functions derive the default path and the folder and name the
 * output-file dialog opens with.
 */
#include "OutputSettings.h"

#include "base/PathText.h"
#include "base/WholeNumber.h"
#include "convert/OutputProfile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace document {
namespace {

std::string homeFolder()
{
    // HOME wins when set and non-empty; otherwise the password database entry is used, and the
    // root when neither gives a folder.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

bool isFolder(const std::string& path)
{
    struct stat info = {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// folder without its last "/", except for the root.
std::string_view withoutSlash(std::string_view folder)
{
    return folder.size() > 1 && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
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
    // Only a change between a disc and an MP4 format touches the path, and on the way back to a
    // disc only a ".mp4" name changes; example: a disc to MP4 turns "a.mpg" into "a.mp4", while
    // MP4 to a disc leaves "a.avi" as it is.
    const bool toMp4 = convert::IsMp4(format) && !convert::IsMp4(Format);
    const bool toDisc = !convert::IsMp4(format) && convert::IsMp4(Format)
        && base::FileExtension(OutputPath) == ".mp4";
    if (!OutputPath.empty() && (toMp4 || toDisc))
        OutputPath = base::ChangeFileExt(OutputPath, OutputFileExtension(format));
    Format = format;
    FrameSizeText = document::FrameSizeText(Format, System);
}

void OutputSettings::SelectTvSystem(TvSystem system)
{
    System = system;
    FrameSizeText = document::FrameSizeText(Format, System);
}

bool OutputSettings::ChooseOutputFile(std::string_view result)
{
    // An empty result or a folder that does not exist keeps OutputPath at its last good value.
    if (result.empty() || !MissingFolderOf(result).empty())
        return false;
    OutputPath = base::ChangeFileExt(result, OutputFileExtension(Format));
    return true;
}

std::string_view OutputFileExtension(DiscFormat format)
{
    return convert::IsMp4(format) ? ".mp4" : ".mpg";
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
    // homeFolder never returns an empty string, so back() is defined; the slash is added only when
    // missing, so a home of "/" gives "/myphotos.mpg".
    if (home.back() != '/')
        home += '/';
    return home + "myphotos.mpg";
}

std::string MissingFolderOf(std::string_view path)
{
    const std::string_view folder = base::FolderPart(path);
    if (folder.empty() || isFolder(std::string(folder)))
        return {};
    return std::string(withoutSlash(folder));
}

std::string OutputDialogFolder(std::string_view initial)
{
    std::string_view folder = base::FolderPart(initial);
    // Climbs one level at a time until a folder exists or only the root is left; example:
    // "/gone/deeper/x.mpg" tries "/gone/deeper/", then "/gone/", then "/".
    while (folder.size() > 1 && !isFolder(std::string(folder)))
        folder = base::FolderPart(withoutSlash(folder)); // one level up
    return folder.empty() ? "/" : std::string(folder);
}

std::string OutputDialogFileName(std::string_view initial)
{
    const std::string_view folder = base::FolderPart(initial);
    std::error_code error;
    // The error_code overload keeps a failed check from throwing; the folder then counts as
    // missing and the file name is offered.
    if (folder.empty() || std::filesystem::is_directory(std::string(folder), error))
        return {};
    return std::string(initial.substr(folder.size()));
}

} // namespace document
