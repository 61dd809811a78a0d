#pragma once

#include "Args.h"

#include "convert/ConversionInput.h"
#include "convert/ConversionPlan.h"
#include "disc/DiscImage.h"

#include <string>

namespace cli {

// Throws UsageError when the image's name does not fit the disc: ".iso" for a DVD, ".cue"
// for a VCD or an SVCD.
void CheckImageName(const std::string& imagePath, convert::DiscFormat format);

// Refuses to overwrite the image, or the BIN file beside a CUE sheet, unless allowed
// (Overwrite.h).
void CheckImageOverwrite(const std::string& imagePath, convert::DiscFormat format,
                         const Args& args);

// The image of a slideshow's MPEG file, with a chapter at every photo of its plan.
disc::DiscImageRequest SlideshowImage(const convert::ConversionInput& input,
                                      const convert::ConversionPlan& plan,
                                      const std::string& mpegPath, const std::string& imagePath);

} // namespace cli
