#pragma once

// The names of the two lists in a project file: every entry of the photo list is a section
// "ListView1<i>", every entry of the music list a section "ListView2<i>".

#include <string_view>

namespace document {

inline constexpr std::string_view kPhotoListName = "ListView1";
inline constexpr std::string_view kMusicListName = "ListView2";

// Whether a section holds an entry of the photo list or of the music list.
inline bool IsListSection(std::string_view sectionName)
{
    return sectionName.substr(0, kPhotoListName.size()) == kPhotoListName
        || sectionName.substr(0, kMusicListName.size()) == kMusicListName;
}

} // namespace document
