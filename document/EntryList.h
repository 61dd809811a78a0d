#pragma once

// What the photo list and the music list share: ordered entries, at most one selected, and
// the commands that move, sort and replace entries without looking into them.

#include "imaging/ListSort.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace document {

template <class Entry>
class EntryList {
public:
    const std::vector<Entry>& Entries() const { return entries_; }
    size_t Count() const { return entries_.size(); }
    const Entry& operator[](size_t index) const { return entries_.at(index); }

    // The single selected entry, if any. Selecting an index past the end selects nothing.
    std::optional<size_t> Selected() const { return selected_; }
    void Select(std::optional<size_t> index)
    {
        selected_ = index && *index < entries_.size() ? index : std::nullopt;
    }

    // Swap the selected entry with its neighbour above (below); the moved entry stays
    // selected. False when nothing moved: no selection, fewer than two entries, or the
    // selected entry is already the first (last).
    bool MoveUp() { return moveSelected(-1); }
    bool MoveDown() { return moveSelected(+1); }

    // Sorts by the clicked column in the program-wide direction, then inverts the direction.
    // The selection stays with its entry.
    void SortByColumn(int column)
    {
        const std::vector<size_t> order = imaging::SortByColumn(entries_, column);
        if (selected_)
            selected_ = size_t(std::find(order.begin(), order.end(), *selected_) - order.begin());
    }

    // Replaces every entry (opening a project); the selection is cleared.
    void ReplaceEntries(std::vector<Entry> entries)
    {
        entries_ = std::move(entries);
        selected_.reset();
    }

protected:
    // Deletes the selected entry; false when there is none.
    bool eraseSelected()
    {
        if (!selected_)
            return false;
        entries_.erase(entries_.begin() + std::ptrdiff_t(*selected_));
        selected_.reset();
        return true;
    }

    void eraseAll()
    {
        entries_.clear();
        selected_.reset();
    }

    std::vector<std::string_view> entryPaths() const
    {
        std::vector<std::string_view> out;
        out.reserve(entries_.size());
        for (const Entry& entry : entries_)
            out.push_back(entry.Path);
        return out;
    }

    std::vector<Entry> entries_;
    std::optional<size_t> selected_;

private:
    bool moveSelected(int offset)
    {
        if (!selected_ || entries_.size() < 2)
            return false;
        const size_t from = *selected_;
        if ((offset < 0 && from == 0) || (offset > 0 && from + 1 == entries_.size()))
            return false;
        const size_t to = offset < 0 ? from - 1 : from + 1;
        std::swap(entries_[from], entries_[to]);
        selected_ = to;
        return true;
    }
};

} // namespace document
