// The disc-image command: a disc image, ready to burn, of an MPEG file made earlier.

#include "Commands.h"
#include "DiscImageArgs.h"
#include "SlideshowArgs.h"

#include "convert/ConversionPlan.h"
#include "convert/OutputProfile.h"
#include "disc/ChapterList.h"
#include "disc/DiscImage.h"
#include "disc/StreamFormat.h"

#include "base/FileError.h"

#include <cstdio>

namespace cli {
namespace {

// The chapters of the slideshow the MPEG file was made from, when the command line gives it
// (a project file, or --photo FILE... and --seconds N); none otherwise, and the DVD gets one
// chapter. The photos are only counted.
std::vector<double> slideshowChapters(const std::vector<std::string>& rest,
                                      const disc::DiscImageRequest& image)
{
    bool given = false;
    for (size_t i = 0; i < rest.size() && !given; ++i) {
        if (rest[i] == "--format" || rest[i] == "--seconds")
            ++i;
        else
            given = rest[i] == "--photo" || rest[i].empty() || rest[i][0] != '-';
    }
    if (!given) {
        if (Args(rest, {"--format", "--seconds"}).has("--seconds"))
            throw UsageError("--seconds needs the photos: a project file or --photo FILE...");
        return {};
    }
    SlideshowArgs slideshow = ParseSlideshowArgs(rest, {}, {}, false);
    slideshow.input.Format = image.Format;
    slideshow.input.Tv = image.Tv;
    const convert::ConversionPlan plan = convert::ComputePlan(slideshow.input);
    return disc::PhotoChapterTimes(
        plan, int(slideshow.input.PhotoPaths.size()),
        convert::SelectOutputProfile(image.Format, image.Tv).EncoderFrameRate);
}

} // namespace

int DiscImageCommand(const std::vector<std::string>& args)
{
    if (args.size() < 2 || args[0].empty() || args[0][0] == '-' || args[1].empty()
        || args[1][0] == '-')
        throw UsageError("give the MPEG file and the image's name first");
    const std::vector<std::string> rest(args.begin() + 2, args.end());
    disc::DiscImageRequest request{args[0], args[1], {}, {}, {}};
    const Args options(rest, {"--format", "--seconds", "--tv", "--fit", "--photo", "--music"},
                       {"--no-fade", "--no-exif-rotation"});
    const std::optional<std::string> format = options.value("--format");
    const std::optional<std::string> tv = options.value("--tv");
    try {
        const disc::StreamFormat stream = disc::ReadStreamFormat(request.MpegPath);
        request.Format = stream.Format;
        request.Tv = stream.Tv;
    } catch (const base::FileError&) {
        // Given the disc, the tools are left to judge the file.
        if (!format)
            throw;
    }
    if (format) {
        const auto named = convert::DiscFormatNamed(*format);
        if (!named)
            throw UsageError("--format must be vcd, svcd or dvd, not \"" + *format + "\"");
        request.Format = *named;
    }
    if (tv) {
        const auto named = convert::TvSystemNamed(*tv);
        if (!named)
            throw UsageError("--tv must be ntsc or pal, not \"" + *tv + "\"");
        request.Tv = *named;
    }
    CheckImageName(request.ImagePath, request.Format);
    request.Chapters = slideshowChapters(rest, request);
    disc::MakeDiscImage(request);
    const std::string profile = convert::ProfileName(request.Format, request.Tv);
    if (request.Format == convert::DiscFormat::DVD)
        std::printf("written: %s (%s, %zu chapter%s)\n", request.ImagePath.c_str(), profile.c_str(),
                    std::max<size_t>(request.Chapters.size(), 1),
                    request.Chapters.size() > 1 ? "s" : "");
    else
        std::printf("written: %s (%s)\n", request.ImagePath.c_str(), profile.c_str());
    return 0;
}

} // namespace cli
