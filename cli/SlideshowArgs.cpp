#include "SlideshowArgs.h"

#include <algorithm>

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
    if (!o.positional().empty())
        throw UsageError("unexpected argument \"" + o.positional()[0] + "\"");
    if (photos.empty())
        throw UsageError("give the photos with --photo FILE...");
    convert::ConversionInput& in = result.input;
    in.PhotoPaths = photos;
    in.RotationTexts.assign(photos.size(), "");
    in.MusicPaths = music;
    in.Format = parseFormat(o.value("--format").value_or("vcd"));
    in.Tv = parseTv(o.value("--tv").value_or("ntsc"));
    in.SecondsPerPhoto = o.intValue("--seconds", 5, 1, 60);
    if (outputRequired)
        in.OutputPath = o.required("-o");
    return result;
}

} // namespace cli
