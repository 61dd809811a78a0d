// The project commands: build a project file from photos and music files and output
// settings, and show the lists and the settings a project file holds.

#include "Args.h"
#include "Commands.h"
#include "JsonText.h"
#include "Messages.h"
#include "OutputOptions.h"

#include "audio/MusicDuration.h"
#include "base/PathText.h"
#include "document/AddFilesFilter.h"
#include "document/PhotoEntry.h"
#include "document/ProjectFile.h"
#include "document/Slideshow.h"
#include "imaging/ExifOrientation.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

namespace cli {
namespace {

struct Rotation {
    int photo; // counted from 1
    int degrees;
};

Rotation parseRotation(const std::string& text)
{
    const size_t equals = text.find('=');
    if (equals == std::string::npos)
        throw UsageError("--rotate takes N=ANGLE, not \"" + text + "\"");
    Rotation r{parseInt(text.substr(0, equals), "--rotate N", 1, 1 << 30),
               parseInt(text.substr(equals + 1), "--rotate ANGLE", -90, 180)};
    if (r.degrees != -90 && r.degrees != 90 && r.degrees != 180)
        throw UsageError("--rotate ANGLE must be -90, 90 or 180, not \"" + text + "\"");
    return r;
}

// The file dialog of the window hands over full paths; so does the command line, so that the
// project opens from any working folder.
std::vector<std::string> fullPaths(const std::vector<std::string>& paths)
{
    std::vector<std::string> out;
    out.reserve(paths.size());
    for (const std::string& path : paths)
        out.push_back(path.empty() || path[0] == '/' ? path
                                                     : std::filesystem::absolute(path).string());
    return out;
}

// The stored output settings as a JSON object.
std::string outputJson(const document::OutputSettings& s)
{
    const std::string size = convert::IsMp4(s.Format)
        ? ", \"size\": " + JsonString(std::string(convert::Mp4SizeWord(s.Format)))
        : std::string();
    return std::string("{\"format\": ") + JsonString(std::string(document::FormatWord(s.Format)))
        + size + ", \"tv\": " + JsonString(std::string(document::TvSystemWord(s.System)))
        + ", \"seconds\": " + std::to_string(s.SecondsPerPhoto)
        + ", \"file\": " + (s.OutputPath.empty() ? "null" : JsonString(s.OutputPath))
        + ", \"fit\": " + JsonString(std::string(document::FitWord(s.Fit)))
        + ", \"fade\": " + (s.FadeOut ? "true" : "false")
        + ", \"exifRotation\": " + (s.ExifRotation ? "true" : "false") + "}";
}

// The settings under the lists, one per line: "format\tdvd".
void printOutputText(const document::OutputSettings& s)
{
    const std::string size = convert::IsMp4(s.Format)
        ? "size\t" + std::string(convert::Mp4SizeWord(s.Format)) + "\n"
        : std::string();
    std::printf("output settings:\nformat\t%s\n%stv\t%s\nseconds\t%d\nfile\t%s\nfit\t%s\n"
                "fade\t%s\nexif-rotation\t%s\n",
                std::string(document::FormatWord(s.Format)).c_str(), size.c_str(),
                std::string(document::TvSystemWord(s.System)).c_str(), s.SecondsPerPhoto,
                s.OutputPath.c_str(), std::string(document::FitWord(s.Fit)).c_str(),
                s.FadeOut ? "on" : "off", s.ExifRotation ? "on" : "off");
}

// The lists, and the "output" settings when the file holds them.
void printJson(const document::Slideshow& show, bool withOutput)
{
    const document::PhotoList& photos = show.Photos;
    const document::MusicList& music = show.Music;
    std::string out = "{\"photos\": [";
    for (size_t i = 0; i < photos.Count(); ++i) {
        const document::PhotoEntry& e = photos[i];
        out += (i ? ", " : "") + std::string("{\"path\": ") + JsonString(e.Path)
            + ", \"dimensions\": " + JsonString(e.DimensionsText) + ", \"type\": "
            + JsonString(e.TypeText) + ", \"rotation\": " + JsonString(e.RotationText) + "}";
    }
    out += "], \"music\": [";
    for (size_t i = 0; i < music.Count(); ++i) {
        const document::MusicEntry& e = music[i];
        out += (i ? ", " : "") + std::string("{\"path\": ") + JsonString(e.Path)
            + ", \"type\": " + JsonString(e.TypeText) + ", \"size\": " + JsonString(e.SizeText)
            + ", \"duration\": " + JsonString(e.DurationText) + "}";
    }
    out += "]";
    if (withOutput)
        out += ", \"output\": " + outputJson(show.Output);
    out += "}\n";
    std::fputs(out.c_str(), stdout);
}

// One line per entry, the texts separated by tabs, under a line of column captions.
void printText(const document::Slideshow& show)
{
    const document::PhotoList& photos = show.Photos;
    const document::MusicList& music = show.Music;
    std::printf("photos: %zu\n#\t文件名称\t宽／高：\t类型\t旋转\n", photos.Count());
    for (size_t i = 0; i < photos.Count(); ++i) {
        const document::PhotoEntry& e = photos[i];
        std::printf("%zu\t%s\t%s\t%s\t%s\n", i + 1, e.Path.c_str(), e.DimensionsText.c_str(),
                    e.TypeText.c_str(), e.RotationText.c_str());
    }
    std::printf("music: %zu\n#\t文件名称\t类型\t大小\t播放时间 [ hh:mm:ss ]\n", music.Count());
    for (size_t i = 0; i < music.Count(); ++i) {
        const document::MusicEntry& e = music[i];
        std::printf("%zu\t%s\t%s\t%s\t%s\n", i + 1, e.Path.c_str(), e.TypeText.c_str(),
                    e.SizeText.c_str(), e.DurationText.c_str());
    }
}

// The -o of project create as the project stores it: a full path, so that the project
// converts to the same file from any working folder; the standard output is no file to store.
std::string storedOutputPath(const std::string& given)
{
    if (given == "-")
        throw UsageError("-o - (the standard output) cannot be stored in a project");
    if (given.empty())
        throw UsageError("-o needs a file name");
    if (!document::CanStoreOutputPath(given))
        throw std::runtime_error(document::PrintablePath(given)
                                 + ": the output file name contains a line break or is not "
                                   "UTF-8 text, which a project file cannot hold");
    return given[0] == '/' ? given : std::filesystem::absolute(given).string();
}

// Names on the error stream every file the list's add command will skip, and why: "PATH:
// skipped: listed twice" or "PATH: skipped: not a photo file (.mp3)".
void reportSkipped(const std::vector<std::string>& given, const std::vector<std::string>& full,
                   std::vector<std::string_view> extensions, const char* kind)
{
    document::AddFilesFilter filter({}, std::move(extensions));
    for (size_t i = 0; i < full.size(); ++i) {
        std::string reason;
        switch (filter.Check(full[i])) {
        case document::AddFilesFilter::Verdict::Duplicate:
            reason = "listed twice";
            break;
        case document::AddFilesFilter::Verdict::OtherType:
            reason = std::string("not a ") + kind + " file ("
                + std::string(base::FileExtension(full[i])) + ")";
            break;
        case document::AddFilesFilter::Verdict::Add:
        case document::AddFilesFilter::Verdict::NotStorable: // refused with an error after
            continue;
        }
        std::fprintf(Messages(), "%s: skipped: %s\n", given[i].c_str(), reason.c_str());
    }
}

} // namespace

// Writes the lists and the settings into the project file. An existing file is updated, not
// overwritten: its lists and settings are replaced, and sections this program does not write
// are kept, so no -y is asked for.
int ProjectCreateCommand(const Args& a)
{
    if (a.positional().size() != 1)
        throw UsageError("give exactly one project file to create");
    std::vector<Rotation> rotations;
    for (const std::string& text : a.values("--rotate"))
        rotations.push_back(parseRotation(text));

    document::Slideshow show;
    ApplyOutputOptions(a, show.Output);
    if (const auto output = a.value("-o"))
        show.Output.OutputPath = storedOutputPath(*output);
    document::PhotoList& photos = show.Photos;
    document::MusicList& music = show.Music;
    const std::vector<std::string> photoPaths = fullPaths(a.values("--photo"));
    const std::vector<std::string> musicPaths = fullPaths(a.values("--music"));
    reportSkipped(a.values("--photo"), photoPaths, document::PhotoExtensions(), "photo");
    reportSkipped(a.values("--music"), musicPaths, {".WAV", ".MP3"}, "music");
    const size_t photosAdded = photos.AddFiles(
        photoPaths, show.Output.ExifRotation ? &imaging::ExifRotationText : nullptr);
    const size_t musicAdded = music.AddFiles(musicPaths, audio::MusicDurationText);
    for (const Rotation& r : rotations) {
        if (size_t(r.photo) > photos.Count())
            throw UsageError("--rotate " + std::to_string(r.photo) + ": the project has only "
                             + std::to_string(photos.Count()) + " photos");
        photos.Select(size_t(r.photo - 1));
        photos.Rotate(r.degrees); // a turn past -90 ... 180 is refused, as in the window
    }
    const std::string written = document::SaveProject(a.positional()[0], show);
    std::printf("%s: %zu photos (%zu skipped), %zu music files (%zu skipped)\n", written.c_str(),
                photos.Count(), a.values("--photo").size() - photosAdded, music.Count(),
                a.values("--music").size() - musicAdded);
    return 0;
}

int ProjectShowCommand(const Args& a)
{
    if (a.positional().size() != 1)
        throw UsageError("give exactly one project file to show");
    const std::string& path = a.positional()[0];
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
        throw std::runtime_error(path + ": no such project file");

    document::Slideshow show;
    const document::OutputSectionRead read = document::OpenProject(path, show);
    WarnAboutProjectSettings(read.Problems);
    if (a.has("--json")) {
        printJson(show, read.Found);
    } else {
        printText(show);
        if (read.Found)
            printOutputText(show.Output);
    }
    return 0;
}

} // namespace cli
