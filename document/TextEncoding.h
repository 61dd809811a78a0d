#pragma once

// Character sets of project files. Texts are UTF-8 inside the program and in the files it
// writes; project files written by the Windows program are GBK and are read as such.

#include <string>
#include <string_view>

namespace document {

// Whether bytes is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The text of a project file as UTF-8: UTF-8 as it stands (a leading byte-order mark
// dropped), anything else decoded as GBK, with U+FFFD for each byte that is not GBK.
std::string DecodeProjectText(std::string bytes);

// GBK bytes as UTF-8, with U+FFFD for each byte that does not start a GBK character.
std::string GbkToUtf8(std::string_view bytes);

} // namespace document
