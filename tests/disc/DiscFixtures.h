#pragma once

// Tiny slideshow MPEG files (two photos of one second) for the disc image tests, made once
// per test program, and readers of what the image tools wrote.

#include "convert/Conversion.h"
#include "convert/OutputProfile.h"
#include "disc/ChapterList.h"
#include "disc/DiscImage.h"
#include "imaging/PngFile.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

#include <map>
#include <memory>
#include <regex>

namespace disc_tests {

struct Slideshow {
    convert::ConversionInput Input;
    convert::ConversionPlan Plan;
};

// The folder of the MPEG files: made on first use, removed when the program ends.
inline testing_helpers::TempDir& SourceFolder()
{
    static testing_helpers::TempDir folder;
    return folder;
}

// A two-photo slideshow converted for the format and TV system.
inline const Slideshow& MadeSlideshow(convert::DiscFormat format, convert::TvSystem tv)
{
    static std::map<std::string, Slideshow> made;
    const std::string name = convert::ProfileName(format, tv);
    if (auto it = made.find(name); it != made.end())
        return it->second;
    Slideshow show;
    for (int i = 0; i < 2; ++i) {
        effects::FrameBitmap photo(40, 30, 0);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.row(y)[x] = effects::Bgr(uint8_t(x * 6), uint8_t(y * 8), uint8_t(200 * i));
        show.Input.PhotoPaths.push_back(SourceFolder().file("p" + std::to_string(i) + ".png"));
        show.Input.RotationTexts.push_back("");
        imaging::WritePng(photo, show.Input.PhotoPaths.back());
    }
    show.Input.Format = format;
    show.Input.Tv = tv;
    show.Input.SecondsPerPhoto = 1;
    show.Input.OutputPath = SourceFolder().file(name + ".mpg");
    convert::ConversionObserver quiet;
    convert::ConversionOptions options;
    options.Seed = 7;
    convert::Conversion conversion(show.Input, options, quiet);
    conversion.run();
    show.Plan = conversion.plan();
    return made.emplace(name, show).first->second;
}

// The request for an image of a made slideshow, with a chapter at every photo.
inline disc::DiscImageRequest RequestFor(const Slideshow& show, const std::string& image)
{
    const double rate
        = convert::SelectOutputProfile(show.Input.Format, show.Input.Tv).EncoderFrameRate;
    return {show.Input.OutputPath, image, show.Input.Format, show.Input.Tv,
            disc::PhotoChapterTimes(show.Plan, int(show.Input.PhotoPaths.size()), rate)};
}

// The chapter lengths in seconds that lsdvd reads from the disc's first title.
inline std::vector<double> ChapterLengths(const std::string& iso)
{
    const auto r = testing_helpers::RunProgram({"lsdvd", "-c", iso});
    std::vector<double> lengths;
    const std::regex chapter(R"(Chapter: \d+, Length: (\d+):(\d+):(\d+\.\d+))");
    for (std::sregex_iterator it(r.output.begin(), r.output.end(), chapter), end; it != end; ++it)
        lengths.push_back(std::stoi((*it)[1]) * 3600 + std::stoi((*it)[2]) * 60
                          + std::stod((*it)[3]));
    return lengths;
}

} // namespace disc_tests
