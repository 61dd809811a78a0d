/*
 * Carries out the photo page commands on the entry list and keeps the count line in step: adding,
 * removing and clearing each end by rewriting it from the entry count. Rotation edits only the
 * selected entry's rotation text, through RotatedText.
 */
#include "PhotoList.h"

#include "AddFilesFilter.h"
#include "RotationText.h"

#include "base/PathText.h"

namespace document {

std::string PhotoCountText(size_t count)
{
    return std::to_string(count) + "个文件";
}

void PhotoList::RewriteCountLine()
{
    countText_ = PhotoCountText(entries_.size());
}

size_t PhotoList::AddFiles(const std::vector<std::string>& paths, PhotoRotationTextFn rotationText)
{
    AddFilesFilter filter(entryPaths(), PhotoExtensions());
    size_t added = 0;
    for (const std::string& path : paths) {
        if (filter.Check(path) != AddFilesFilter::Verdict::Add)
            continue;
        const std::string_view extension = base::FileExtension(path);
        PhotoEntry entry;
        entry.Path = path;
        entry.TypeText = base::UpperAscii(extension.substr(1));
        // TypeText drops the dot while the icon lookup keeps it: "x.png" gives "PNG" and icon 4.
        entry.TypeIcon = PhotoTypeIcon(base::UpperAscii(extension)).value_or(0);
        if (rotationText)
            entry.RotationText = rotationText(path);
        entries_.push_back(std::move(entry));
        ++added;
    }
    // The count is rewritten before a refusal is thrown, so it matches the files that were
    // actually added.
    RewriteCountLine();
    filter.ThrowIfRefused();
    return added;
}

void PhotoList::RemoveSelected()
{
    eraseSelected();
    RewriteCountLine();
}

void PhotoList::Clear()
{
    eraseAll();
    RewriteCountLine();
}

bool PhotoList::Rotate(int degrees)
{
    if (!selected_)
        return false;
    PhotoEntry& entry = entries_[*selected_];
    // An empty result means the turn would leave the allowed range; the entry is then left as it
    // was.
    std::optional<std::string> turned = RotatedText(entry.RotationText, degrees);
    if (!turned)
        return false;
    entry.RotationText = std::move(*turned);
    return true;
}

void PhotoList::SetDimensionsText(size_t index, std::string text)
{
    entries_.at(index).DimensionsText = std::move(text);
}

} // namespace document
