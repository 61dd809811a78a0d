#include "SlideshowArgs.h"

#include "document/ProjectFile.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace cli {
namespace {

convert::DiscFormat parseFormat(const std::string& text)
{
    if (text == "vcd")
        return convert::DiscFormat::VCD;
    if (text == "svcd")
        return convert::DiscFormat::SVCD;
    if (text == "dvd")
        return convert::DiscFormat::DVD;
    throw UsageError("--format must be vcd, svcd or dvd, not \"" + text + "\"");
}

convert::TvSystem parseTv(const std::string& text)
{
    if (text == "ntsc")
        return convert::TvSystem::NTSC;
    if (text == "pal")
        return convert::TvSystem::PAL;
    throw UsageError("--tv must be ntsc or pal, not \"" + text + "\"");
}

} // namespace

SlideshowArgs ParseSlideshowArgs(const std::vector<std::string>& args,
                                 const std::vector<std::string>& valueOptions,
                                 const std::vector<std::string>& flags, bool outputRequired)
{
    // Split the file lists off first: "--photo a b --music c" puts a, b in one list, c in
    // the other.
    std::vector<std::string> photos, music, rest;
    std::vector<std::string>* list = nullptr;
    std::vector<std::string> allValueOptions = valueOptions;
    for (const char* o : {"-o", "--format", "--tv", "--seconds"})
        allValueOptions.push_back(o);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--photo") {
            list = &photos;
        } else if (a == "--music") {
            list = &music;
        } else if (!a.empty() && a[0] == '-' && a.size() > 1) {
            list = nullptr;
            rest.push_back(a);
            bool takesValue = std::find(allValueOptions.begin(), allValueOptions.end(), a)
                != allValueOptions.end();
            if (takesValue && i + 1 < args.size())
                rest.push_back(args[++i]);
        } else if (list) {
            list->push_back(a);
        } else {
            rest.push_back(a);
        }
    }

    SlideshowArgs result{{}, Args(rest, allValueOptions, flags)};
    const Args& o = result.options;
    convert::ConversionInput& in = result.input;
    if (o.positional().size() > 1)
        throw UsageError("unexpected argument \"" + o.positional()[1] + "\"");
    if (o.positional().size() == 1) {
        // A project file: its lists as the open command reads them.
        if (!photos.empty() || !music.empty())
            throw UsageError("give either a project file or --photo/--music, not both");
        const std::string& project = o.positional()[0];
        if (!std::filesystem::is_regular_file(project))
            throw std::runtime_error(project + ": no such project file");
        document::PhotoList photoList;
        document::MusicList musicList;
        document::OpenProject(project, photoList, musicList);
        for (size_t i = 0; i < photoList.Count(); ++i) {
            in.PhotoPaths.push_back(photoList[i].Path);
            in.RotationTexts.push_back(photoList[i].RotationText);
        }
        for (size_t i = 0; i < musicList.Count(); ++i)
            in.MusicPaths.push_back(musicList[i].Path);
        if (in.PhotoPaths.empty())
            throw std::runtime_error(project + ": the project has no photos");
    } else {
        if (photos.empty())
            throw UsageError("give a project file or the photos with --photo FILE...");
        in.PhotoPaths = photos;
        in.RotationTexts.assign(photos.size(), "");
        in.MusicPaths = music;
    }
    in.Format = parseFormat(o.value("--format").value_or("vcd"));
    in.Tv = parseTv(o.value("--tv").value_or("ntsc"));
    in.SecondsPerPhoto = o.intValue("--seconds", 5, 1, 60);
    if (outputRequired)
        in.OutputPath = o.required("-o");
    return result;
}

} // namespace cli
