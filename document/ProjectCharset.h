#pragma once

// The character set of the list sections of a project file. This program writes them in
// UTF-8 and says so in a section of its own, "[Veltrano]" with "Encoding=UTF-8", which the
// Windows program, reading only the list sections, passes over. A file without that key
// is from the Windows program (GBK) or from an earlier version of this one (UTF-8); the
// bytes of its list sections tell which.

#include "CharsetGuess.h"
#include "IniFile.h"
#include "ListSectionNames.h"

#include <string_view>

namespace document {

inline constexpr std::string_view kProgramSection = "Veltrano";
inline constexpr std::string_view kEncodingKey = "Encoding";

// The character set of the list sections: UTF-8 when the file says so (the key, or a
// byte-order mark) and they are valid UTF-8 (a file saved again by the Windows program keeps
// the key but holds GBK), otherwise the one their bytes read best in. Other sections are not
// looked at: they may be in any character set.
Charset ProjectCharset(const IniFile& ini);

// Records that the list sections are UTF-8, before them when the key is new; with no list
// sections, removes the record again (and its section when nothing else is in it).
void MarkProjectCharset(IniFile& ini, bool hasListSections);

} // namespace document
