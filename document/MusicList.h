#pragma once

// The background music of the open project, in the order of the sound track, with the
// commands of the music page. The file dialog belongs to the window: the add command takes
// the paths chosen in it. Nothing here touches playback.

#include "EntryList.h"
#include "MusicEntry.h"

#include <string>
#include <vector>

namespace document {

class MusicList : public EntryList<MusicEntry> {
public:
    // Adds the chosen WAV and MP3 files in order, skipping duplicates and files of other
    // types without a message; size and play time are read once, here. Returns how many
    // entries were added. A file that cannot be opened or whose name a project file cannot
    // hold is not added: the others still are, and then std::runtime_error names every such
    // file with its reason.
    size_t AddFiles(const std::vector<std::string>& paths);

    // Deletes the selected entry; nothing happens without a selection.
    void RemoveSelected() { eraseSelected(); }

    // Deletes every entry.
    void Clear() { eraseAll(); }
};

} // namespace document
