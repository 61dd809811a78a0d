#pragma once

// The background music of the open project, in the order of the sound track, with the
// commands of the music page. The file dialog belongs to the window: the add command takes
// the paths chosen in it. Nothing here touches playback.

#include "EntryList.h"
#include "MusicEntry.h"

#include <string>
#include <vector>

namespace document {

// The play time text of a music file ("00:03:25"; "00:00:00" when it cannot be read). The
// reader lives with the player layer (audio::MusicDurationText); the list only calls it.
using MusicDurationTextFn = std::string (*)(const std::string& path);

class MusicList : public EntryList<MusicEntry> {
public:
    // Adds the chosen WAV and MP3 files in order, skipping duplicates and files of other
    // types without a message; size and play time (durationText) are read once, here, and
    // only for the files added. Returns how many
    // entries were added. A file that cannot be opened or whose name a project file cannot
    // hold is not added: the others still are, and then std::runtime_error names every such
    // file with its reason.
    size_t AddFiles(const std::vector<std::string>& paths, MusicDurationTextFn durationText);

    // Deletes the selected entry; nothing happens without a selection.
    void RemoveSelected() { eraseSelected(); }

    // Deletes every entry.
    void Clear() { eraseAll(); }
};

} // namespace document
