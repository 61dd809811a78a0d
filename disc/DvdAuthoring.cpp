#include "DvdAuthoring.h"

#include "ChapterList.h"
#include "ChildProcess.h"
#include "WorkFolder.h"

#include <filesystem>
#include <stdexcept>

namespace disc {

namespace fs = std::filesystem;

std::string AuthorDvd(const std::string& mpegPath, convert::TvSystem tv,
                      const std::vector<double>& chapters, const WorkFolder& work,
                      const std::string& shownPath)
{
    // dvdauthor reads some file names as commands (a trailing "|") and options (a leading
    // "-"): it is given a link of a plain name instead of the user's.
    const std::string title = work.file("title.mpg");
    std::error_code error;
    fs::create_symlink(fs::absolute(mpegPath), title, error);
    if (error)
        throw std::runtime_error(
            shownPath + ": cannot link the MPEG file into the work folder: " + error.message());
    const std::string dvd = work.file("dvd");
    const std::string format
        = std::string("VIDEO_FORMAT=") + (tv == convert::TvSystem::PAL ? "PAL" : "NTSC");
    RunTool({"dvdauthor",
             "dvdauthor",
             {"-o", dvd, "-t", "-c", ChapterListText(chapters), "-f", title},
             {format}},
            shownPath);
    // The table of contents; its first-play jumps to title 1, so the disc starts by itself.
    RunTool({"dvdauthor", "dvdauthor", {"-o", dvd, "-T"}, {format}}, shownPath);
    return dvd;
}

} // namespace disc
