#pragma once

// Text rules for file paths, with "/" as the only folder delimiter.

#include <string>
#include <string_view>

namespace base {

// The letters a-z as A-Z; every other byte unchanged.
std::string UpperAscii(std::string_view text);

// The extension of the file name, from its last "." on, dot included ("/a/b.tar.gz" gives
// ".gz"); empty when the file name (the part after the last "/") has no dot.
std::string_view FileExtension(std::string_view path);

// path with its extension replaced by ext, or with ext appended when it has none.
std::string ChangeFileExt(std::string_view path, std::string_view ext);

// Everything up to and including the last "/"; empty when there is none.
std::string_view FolderPart(std::string_view path);

// The form in which the add commands compare paths for duplicates: leading and trailing
// spaces and control characters (bytes up to 0x20) removed, every other byte as it is. File
// names are case-sensitive here, so "UP.JPG" and "up.jpg" are two files; the a-z folding
// belongs to sorting only.
std::string DuplicateTestKey(std::string_view path);

} // namespace base
