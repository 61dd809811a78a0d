#include "SlideshowArgs.h"

#include "OutputOptions.h"

#include "document/ProjectFile.h"
#include "document/Slideshow.h"
#include "imaging/ExifOrientation.h"

#include <filesystem>
#include <stdexcept>

namespace cli {
namespace {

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

convert::ConversionInput ParseSlideshowArgs(const Args& o, bool outputRequired)
{
    const std::vector<std::string> photos = o.values("--photo");
    const std::vector<std::string> music = o.values("--music");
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
    convert::ConversionInput input = document::ConversionInputOf(show);
    if (o.positional().size() == 1)
        input.ProjectPath = o.positional()[0];
    return input;
}

} // namespace cli
