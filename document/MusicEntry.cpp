/*
 * Gives the music entry text a sort column compares; any column outside 0 to 3 compares as empty.
 */
#include "MusicEntry.h"

namespace document {

std::string_view ListColumnText(const MusicEntry& entry, int column)
{
    switch (column) {
    case 0:
        return entry.Path;
    case 1:
        return entry.TypeText;
    case 2:
        return entry.SizeText;
    case 3:
        return entry.DurationText;
    default:
        return {};
    }
}

} // namespace document
