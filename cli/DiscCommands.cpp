// The disc-image command: a disc image, ready to burn, of an MPEG file made earlier.

#include "Commands.h"
#include "DiscImageArgs.h"
#include "Messages.h"
#include "Overwrite.h"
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
std::vector<double> slideshowChapters(const Args& args, const disc::DiscImageRequest& image)
{
    const std::vector<std::string>& plain = args.positional();
    if (plain.size() <= 2 && !args.has("--photo")) {
        if (args.has("--seconds"))
            throw UsageError("--seconds needs the photos: a project file or --photo FILE...");
        return {};
    }
    Args slideshow = args;
    slideshow.setPositional({plain.begin() + 2, plain.end()});
    convert::ConversionInput input = ParseSlideshowArgs(slideshow, false);
    input.Format = image.Format;
    input.Tv = image.Tv;
    const convert::ConversionPlan plan = convert::ComputePlan(input);
    return disc::PhotoChapterTimes(
        plan, int(input.PhotoPaths.size()),
        convert::SelectOutputProfile(image.Format, image.Tv).EncoderFrameRate);
}

} // namespace

int DiscImageCommand(const Args& options)
{
    const std::vector<std::string>& plain = options.positional();
    if (plain.size() < 2)
        throw UsageError("give the MPEG file and the image's name first");
    disc::DiscImageRequest request{plain[0], plain[1], {}, {}, {}};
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
        if (*format == "mp4")
            throw UsageError("--format mp4: an MP4 file goes on no VCD, SVCD or DVD; a disc "
                             "image is made of a vcd, svcd or dvd file");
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
    request.Chapters = slideshowChapters(options, request);
    CheckImageOverwrite(request.ImagePath, request.Format, options);
    disc::MakeDiscImage(request);
    const std::string profile = convert::ProfileName(request.Format, request.Tv);
    if (request.Format == convert::DiscFormat::DVD)
        std::fprintf(Messages(), "written: %s (%s, %zu chapter%s)\n", request.ImagePath.c_str(),
                     profile.c_str(), std::max<size_t>(request.Chapters.size(), 1),
                     request.Chapters.size() > 1 ? "s" : "");
    else
        std::fprintf(Messages(), "written: %s (%s)\n", request.ImagePath.c_str(), profile.c_str());
    return 0;
}

} // namespace cli
