/*
 * Works out where a DVD's chapters fall, one per photo, and writes their times as the
 * comma-separated list that dvdauthor's chapter option takes; PhotoChapterTimes turns each photo's
 * start frame into seconds, and ChapterListText formats them.
 */
#include "ChapterList.h"

#include "convert/Estimates.h"

#include <cmath>
#include <cstdio>

namespace disc {

std::vector<double> PhotoChapterTimes(const convert::ConversionPlan& plan, int photoCount,
                                      double frameRate)
{
    std::vector<double> times;
    for (int i = 0; i < photoCount; ++i)
        times.push_back(convert::PhotoStartFrame(i, plan.FramesPerPhoto) / frameRate);
    return times;
}

std::string ChapterListText(const std::vector<double>& seconds)
{
    std::string text;
    // An empty list is formatted as one time, 0.0. For example, 3723.5 s gives 3723500 ms, which
    // prints as "1:02:03.500". The 1e-6 keeps a value a hair under a whole millisecond from losing
    // it.
    for (const double s : seconds.empty() ? std::vector<double>{0.0} : seconds) {
        // Whole milliseconds, rounded down so that a chapter never lands after its photo.
        const long long ms = std::llround(std::floor(s * 1000.0 + 1e-6));
        char item[40];
        std::snprintf(item, sizeof item, "%lld:%02lld:%02lld.%03lld", ms / 3600000, ms / 60000 % 60,
                      ms / 1000 % 60, ms % 1000);
        text += (text.empty() ? "" : ",") + std::string(item);
    }
    return text;
}

} // namespace disc
