/*
 * Holds the list-wide sort direction and the case-folded text comparison the column sorts rest on.
 */
#include "ListSort.h"

#include <cstdint>

namespace imaging {

bool ListSortAscending = false;

namespace {

inline uint8_t foldAsciiLower(char c)
{
    const auto b = uint8_t(c);
    return b >= 'a' && b <= 'z' ? uint8_t(b - ('a' - 'A')) : b;
}

} // namespace

int CompareListTexts(std::string_view t1, std::string_view t2)
{
    const size_t common = std::min(t1.size(), t2.size());
    for (size_t i = 0; i < common; ++i) {
        const uint8_t a = foldAsciiLower(t1[i]), b = foldAsciiLower(t2[i]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (t1.size() == t2.size())
        return 0;
    // Equal common parts fall to length: "ab" against "ABC" gives -1.
    return t1.size() < t2.size() ? -1 : 1;
}

} // namespace imaging
