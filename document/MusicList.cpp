/*
 * Adds music files: each path passes a filter seeded with the listed paths and the WAV and MP3
 * extensions, then is given its type, size and play-time texts and appended.
 */
#include "MusicList.h"

#include "AddFilesFilter.h"

#include "base/PathText.h"
#include "imaging/ListText.h"

#include <stdexcept>

namespace document {

size_t MusicList::AddFiles(const std::vector<std::string>& paths, MusicDurationTextFn durationText)
{
    AddFilesFilter filter(entryPaths(), {".WAV", ".MP3"});
    size_t added = 0;
    for (const std::string& path : paths) {
        if (filter.Check(path) != AddFilesFilter::Verdict::Add)
            continue;
        MusicEntry entry;
        entry.Path = path;
        entry.TypeText = base::UpperAscii(base::FileExtension(path).substr(1));
        try {
            entry.SizeText = imaging::FileSizeText(path);
        } catch (const std::runtime_error& e) {
            filter.Refuse(e.what());
            continue;
        }
        entry.DurationText = durationText(path);
        entries_.push_back(std::move(entry));
        ++added;
    }
    // Thrown only after the loop, so files added before or after a refused one stay in the list.
    filter.ThrowIfRefused();
    return added;
}

} // namespace document
