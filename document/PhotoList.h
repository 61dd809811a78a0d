#pragma once

// The photos of the open project, in the order they appear in the video, with the commands
// of the photo page. The file dialog belongs to the window: the add command takes the paths
// chosen in it.

#include "EntryList.h"
#include "PhotoEntry.h"

#include <string>
#include <vector>

namespace document {

// The rotation text that turns the photo at path upright by the orientation its file records
// ("" when it records none). The reader lives with the picture code
// (imaging::ExifRotationText); the list only calls it.
using PhotoRotationTextFn = std::string (*)(const std::string& path);

class PhotoList : public EntryList<PhotoEntry> {
public:
    // The count line below the list: "0 文件" at program start, then "<n>个文件" once an
    // add, remove, clear or project command has rewritten it.
    const std::string& CountText() const { return countText_; }
    void RewriteCountLine();

    // Adds the chosen files in order, skipping duplicates and files of other types without
    // a message, then rewrites the count line. Returns how many entries were added. A file
    // whose name a project file cannot hold is not added: the others still are, and then
    // std::runtime_error names every such file. With rotationText, each new entry's
    // RotationText is what it gives for the file (read once, here, and only for the files
    // added); without, new entries are left unturned.
    size_t AddFiles(const std::vector<std::string>& paths,
                    PhotoRotationTextFn rotationText = nullptr);

    // Deletes the selected entry, if any, and rewrites the count line in any case.
    void RemoveSelected();

    // Deletes every entry and rewrites the count line.
    void Clear();

    // Turns the selected entry by -90, 90 or 180 degrees. True when its RotationText changed
    // (the preview is then run); false with no selection or a turn that would leave
    // -90 ... 180. A RotationText that is not a whole number makes it throw the
    // integer-conversion error and leaves the entry unchanged.
    bool Rotate(int degrees);

    // The dimensions text written by the preview.
    void SetDimensionsText(size_t index, std::string text);

private:
    std::string countText_ = "0 文件";
};

// "<count>个文件".
std::string PhotoCountText(size_t count);

} // namespace document
