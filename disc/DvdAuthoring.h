#pragma once

// The DVD-Video folder of one MPEG file, made by dvdauthor: one title with a chapter at
// every given time, and a first-play that starts it when the disc goes in.

#include "convert/DiscFormat.h"

#include <string>
#include <vector>

namespace disc {

class WorkFolder;

// Authors mpegPath into "<work>/dvd" (VIDEO_TS and AUDIO_TS) and returns that folder.
// chapters are seconds from the start (empty: one chapter). Errors name shownPath.
std::string AuthorDvd(const std::string& mpegPath, convert::TvSystem tv,
                      const std::vector<double>& chapters, const WorkFolder& work,
                      const std::string& shownPath);

} // namespace disc
