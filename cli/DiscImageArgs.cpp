/*
 * Holds the disc-image checks and the request building shared by the convert and disc-image
 * commands. CheckImageName makes sure the image's extension fits the format. CheckImageOverwrite
 * applies the overwrite rule to the image and, for a VCD or an SVCD, to the BIN file beside the
 * CUE sheet. SlideshowImage turns a conversion plan into a DiscImageRequest with photo chapter
 * times.
 */
#include "DiscImageArgs.h"

#include "Args.h"
#include "Overwrite.h"

#include "convert/OutputProfile.h"
#include "disc/ChapterList.h"
#include "disc/ImageTarget.h"

namespace cli {

void CheckImageName(const std::string& imagePath, convert::DiscFormat format)
{
    if (!disc::ImageNameFits(imagePath, format))
        throw UsageError("the disc image of a "
                         + std::string(format == convert::DiscFormat::DVD ? "DVD" : "VCD or SVCD")
                         + " is named *" + disc::ImageExtension(format) + ", not \"" + imagePath
                         + "\"");
}

void CheckImageOverwrite(const std::string& imagePath, convert::DiscFormat format, const Args& args)
{
    CheckOverwrite(imagePath, args);
    // A VCD or SVCD image writes a BIN file beside the CUE sheet, so that path is checked as well;
    // a DVD image is the ISO alone.
    if (format != convert::DiscFormat::DVD)
        CheckOverwrite(disc::BinPathOf(imagePath), args);
}

disc::DiscImageRequest SlideshowImage(const convert::ConversionInput& input,
                                      const convert::ConversionPlan& plan,
                                      const std::string& mpegPath, const std::string& imagePath)
{
    // The profile chosen by format and TV system supplies the encoder's frame rate, which turns
    // the plan's frame counts into chapter times.
    const convert::OutputProfile& profile = convert::SelectOutputProfile(input.Format, input.Tv);
    disc::DiscImageRequest request{mpegPath, imagePath, input.Format, input.Tv, {}};
    request.Chapters
        = disc::PhotoChapterTimes(plan, int(input.PhotoPaths.size()), profile.EncoderFrameRate);
    return request;
}

} // namespace cli
