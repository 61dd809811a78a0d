#pragma once

// One row of the music list: the path and the three texts shown after it.

#include <string>
#include <string_view>
#include <vector>

namespace document {

struct MusicEntry {
    std::string Path; // as the file dialog returned it
    std::string TypeText; // "WAV" or "MP3"
    std::string SizeText; // FileSizeText, taken when the file was added
    std::string DurationText; // MusicDurationText, taken when the file was added
    // Texts after the third that the entry's section of a project file held (a later
    // version's columns): not shown, written back when the project is saved.
    std::vector<std::string> ExtraTexts = {};

    bool operator==(const MusicEntry&) const = default;
};

// Column texts for sorting: 0 the path, 1 type, 2 size, 3 play time.
std::string_view ListColumnText(const MusicEntry& entry, int column);

} // namespace document
