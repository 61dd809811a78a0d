#include "SlideshowArgs.h"

#include "OutputOptions.h"

#include "document/ProjectFile.h"
#include "document/Slideshow.h"
#include "imaging/ExifOrientation.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace cli {
namespace {

struct SplitArgs {
    std::vector<std::string> photos, music, rest;
};

// Splits the file lists off first: "--photo a b --music c" puts a, b in one list, c in the
// other; everything else is left in rest.
SplitArgs splitFileLists(const std::vector<std::string>& args,
                         const std::vector<std::string>& valueOptions)
{
    SplitArgs split;
    std::vector<std::string>* list = nullptr;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--photo") {
            list = &split.photos;
        } else if (a == "--music") {
            list = &split.music;
        } else if (!a.empty() && a[0] == '-' && a.size() > 1) {
            list = nullptr;
            split.rest.push_back(a);
            bool takesValue
                = std::find(valueOptions.begin(), valueOptions.end(), a) != valueOptions.end();
            if (takesValue && i + 1 < args.size())
                split.rest.push_back(args[++i]);
        } else if (list) {
            list->push_back(a);
        } else {
            split.rest.push_back(a);
        }
    }
    return split;
}

// A project file's lists and output settings as the open command reads them.
void openProject(const std::string& project, document::Slideshow& show)
{
    if (!std::filesystem::is_regular_file(project))
        throw std::runtime_error(project + ": no such project file");
    WarnAboutProjectSettings(document::OpenProject(project, show).Problems);
    if (show.Photos.Count() == 0)
        throw std::runtime_error(project + ": the project has no photos");
}

// The files as given, in order and unchecked (duplicates too): the conversion names a file
// it cannot read. With exifRotation, each is turned as its EXIF orientation asks.
std::vector<document::PhotoEntry> photoEntries(const std::vector<std::string>& paths,
                                               bool exifRotation)
{
    std::vector<document::PhotoEntry> entries(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        entries[i].Path = paths[i];
        if (exifRotation)
            entries[i].RotationText = imaging::ExifRotationText(paths[i]);
    }
    return entries;
}

std::vector<document::MusicEntry> musicEntries(const std::vector<std::string>& paths)
{
    std::vector<document::MusicEntry> entries(paths.size());
    for (size_t i = 0; i < paths.size(); ++i)
        entries[i].Path = paths[i];
    return entries;
}

} // namespace

SlideshowArgs ParseSlideshowArgs(const std::vector<std::string>& args,
                                 const std::vector<std::string>& valueOptions,
                                 const std::vector<std::string>& flags, bool outputRequired)
{
    std::vector<std::string> allValueOptions = valueOptions;
    allValueOptions.insert(allValueOptions.end(), OutputValueOptions().begin(),
                           OutputValueOptions().end());
    std::vector<std::string> allFlags = flags;
    allFlags.insert(allFlags.end(), OutputFlags().begin(), OutputFlags().end());
    const SplitArgs split = splitFileLists(args, allValueOptions);
    const std::vector<std::string>& photos = split.photos;
    const std::vector<std::string>& music = split.music;

    SlideshowArgs result{{}, Args(split.rest, allValueOptions, allFlags)};
    const Args& o = result.options;
    if (o.positional().size() > 1)
        throw UsageError("unexpected argument \"" + o.positional()[1] + "\"");
    document::Slideshow show;
    if (o.positional().size() == 1) {
        if (!photos.empty() || !music.empty())
            throw UsageError("give either a project file or --photo/--music, not both");
        openProject(o.positional()[0], show);
    } else {
        if (photos.empty())
            throw UsageError("give a project file or the photos with --photo FILE...");
        ApplyOutputOptions(o, show.Output); // --[no-]exif-rotation decides the entries' turns
        show.Photos.ReplaceEntries(photoEntries(photos, show.Output.ExifRotation));
        show.Music.ReplaceEntries(musicEntries(music));
    }
    // A project's settings, or the defaults, with the options given on top; -o may be left
    // out for a project that names its output file.
    ApplyOutputOptions(o, show.Output);
    if (const auto output = o.value("-o"))
        show.Output.OutputPath = *output;
    if (outputRequired && show.Output.OutputPath.empty())
        o.required("-o");
    result.input = document::ConversionInputOf(show);
    if (o.positional().size() == 1)
        result.input.ProjectPath = o.positional()[0];
    return result;
}

} // namespace cli
