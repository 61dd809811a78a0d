#pragma once

// Where the remote's skip button lands on a DVD: one chapter at every photo, at the time
// the photo starts to come in.

#include "convert/ConversionPlan.h"

#include <string>
#include <vector>

namespace disc {

// The start times, in seconds from the video's start, of the photos of a slideshow whose
// plan is given: the first at 0. frameRate is the stream's (30000/1001 for NTSC).
std::vector<double> PhotoChapterTimes(const convert::ConversionPlan& plan, int photoCount,
                                      double frameRate);

// The times as dvdauthor's chapter list: "0:00:00.000,0:00:02.703,...". Empty times give
// "0:00:00.000", one chapter at the start.
std::string ChapterListText(const std::vector<double>& seconds);

} // namespace disc
