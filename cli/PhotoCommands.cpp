// Commands about single files: the frame a photo leads to, and the texts the lists show.

#include "Args.h"
#include "CommandLine.h"
#include "Commands.h"
#include "FitText.h"
#include "Messages.h"
#include "Overwrite.h"
#include "SlideshowArgs.h"
#include "StandardOutput.h"

#include "audio/MusicDuration.h"
#include "base/PathText.h"
#include "convert/OutputProfile.h"
#include "convert/PhotoFrame.h"
#include "document/ProjectOutput.h"
#include "imaging/ListText.h"
#include "imaging/LoadPhoto.h"
#include "imaging/PhotoFileType.h"
#include "imaging/PngFile.h"

#include <cstdio>

namespace cli {
namespace {

bool hasMusicExtension(const std::string& path)
{
    // The extension is upper-cased before comparison, so "song.Mp3" and "a.wav" both count as
    // music.
    const std::string ext = base::UpperAscii(base::FileExtension(path));
    return ext == ".WAV" || ext == ".MP3";
}

} // namespace

// Builds a second argument set holding only the photo and the output options. ParseSlideshowArgs
// then reads them exactly as for a conversion, which yields the profile, the fit and the default
// rotation.
int FrameCommand(const Args& a)
{
    if (a.positional().size() != 1)
        throw UsageError("give exactly one photo");
    // The same option reading as the conversion commands, for the profile and the fit.
    Args slideshow;
    slideshow.add("--photo", {a.positional()[0]});
    // Only these options are copied; -o, --json and --rotation are this command's own and are read
    // from a below.
    for (const char* option : {"--format", "--size", "--tv", "--fit", "--no-exif-rotation"})
        slideshow.add(option, a.values(option));
    convert::ConversionInput in = ParseSlideshowArgs(slideshow, false);
    // The fit is adjusted for the chosen format before it is used to place the photo and before it
    // is reported.
    in.Fit = convert::FitForFormat(in.Format, in.Fit);
    const convert::OutputProfile& profile = convert::SelectOutputProfile(in.Format, in.Tv);

    // Without --rotation the photo is turned as its list entry would be after an add.
    imaging::Bitmap work;
    convert::PhotoFrame frame;
    // An explicit --rotation wins; otherwise the first entry's rotation text is used, which
    // ParseSlideshowArgs set from EXIF unless --no-exif-rotation was given.
    convert::PreparePhotoFrame(a.positional()[0],
                               a.value("--rotation").value_or(in.RotationTexts[0]), in.Fit,
                               profile.FrameWidth, profile.FrameHeight, work, frame);
    const std::string output = a.required("-o");
    // Both would go to the standard output, mixing the PNG bytes with the JSON line.
    if (a.has("--json") && WritesToStandardOutput(output))
        throw UsageError("--json and -o - would both write to the standard output");
    // ResultStream is called before the overwrite check and the write, so "-o -" on a terminal is
    // refused before anything is written.
    FILE* result = ResultStream(output);
    // This may throw, which leaves an existing file untouched; the frame has already been prepared
    // by then.
    CheckOverwrite(output, a);
    imaging::WritePng(frame.Frame, output);
    if (!frame.Warning.empty())
        std::fprintf(Messages(), "warning: %s\n", frame.Warning.c_str());
    const effects::Rect& t = frame.Target;
    // The placement is copied so that the square-pixel change below does not alter frame.
    imaging::PhotoPlacement p = frame.Placement;
    if (profile.SquarePixels) { // the frame is the picture shown
        // For square-pixel profiles the display values are replaced with the frame's, so the
        // reported frameBox and displayBox are equal.
        p.DisplayBox = p.FrameBox;
        p.DisplayTarget = t;
    }
    // The JSON goes straight to the standard output; the check above guarantees it never shares
    // that stream with the PNG.
    if (a.has("--json"))
        std::printf("{\"profile\": \"%s\", \"width\": %d, \"height\": %d, \"fitted\": [%d, %d], "
                    "\"target\": %s, \"fit\": \"%s\", \"frameBox\": %s, \"displayBox\": %s, "
                    "\"displayTarget\": %s}\n",
                    profile.Name, profile.FrameWidth, profile.FrameHeight, frame.Fitted.width(),
                    frame.Fitted.height(), JsonRect(t).c_str(), document::FitWord(in.Fit),
                    JsonSize(p.FrameBox).c_str(), JsonSize(p.DisplayBox).c_str(),
                    JsonRect(p.DisplayTarget).c_str());
    else
        std::fprintf(result,
                     "%s: %d x %d frame, photo fitted to %d x %d at (%d, %d, %d, %d); "
                     "fit %s: on the %d x %d picture shown at (%d, %d, %d, %d)\n",
                     profile.Name, profile.FrameWidth, profile.FrameHeight, frame.Fitted.width(),
                     frame.Fitted.height(), t.Left, t.Top, t.Right, t.Bottom,
                     document::FitWord(in.Fit), p.DisplayBox.width, p.DisplayBox.height,
                     p.DisplayTarget.Left, p.DisplayTarget.Top, p.DisplayTarget.Right,
                     p.DisplayTarget.Bottom);
    return 0;
}

// Prints one tab-separated line per file: play time and size for music, pixel size and type for
// photos. A file that fails is reported and counted, and the remaining files are still processed.
int InfoCommand(const Args& a)
{
    if (a.positional().empty())
        throw UsageError("give one or more files");
    int failures = 0;
    for (const std::string& path : a.positional()) {
        try {
            // Only the extension decides; any other file is read as a photo, and an unreadable one
            // ends up in the catch below.
            if (hasMusicExtension(path)) {
                const int32_t seconds = audio::ReadMusicDurationSeconds(path);
                std::printf("%s\t%s\t%s\n", path.c_str(), imaging::PlayTimeText(seconds).c_str(),
                            imaging::FileSizeText(path).c_str());
            } else {
                const imaging::Photo photo = imaging::ReadPhoto(path);
                std::printf("%s\t%d x %d 像素\t%s\n", path.c_str(), photo.width(), photo.height(),
                            imaging::PhotoTypeName(photo.type()));
            }
        } catch (const std::exception& e) {
            // The error goes directly to the standard error, not to Messages(), so it is shown
            // even under -q.
            std::fprintf(stderr, "veltrano-cli info: %s\n", e.what());
            ++failures;
        }
    }
    // Any failure makes the exit code kExitFailure; with three files and one unreadable, two lines
    // are printed and the command fails.
    return failures ? kExitFailure : 0;
}

} // namespace cli
