#pragma once

// Whole numbers in text, as the rotation texts and the seconds per photo are written.

#include <cstdint>
#include <optional>
#include <string_view>

namespace base {

// Reads a text as a signed 32-bit whole number: optional leading spaces, an optional sign,
// decimal digits and nothing after them. Empty when the text is anything else.
std::optional<int32_t> WholeNumberOf(std::string_view text);

// The same, failing with std::runtime_error "'<text>' 并非有效的整数值" (is not a valid
// integer value), the text the program shows for a rotation that is not a number.
int32_t StrToInt(std::string_view text);

} // namespace base
