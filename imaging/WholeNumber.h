#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace imaging {

// Reads a text as a signed 32-bit whole number: optional leading spaces, an optional sign,
// decimal digits and nothing after them. Empty when the text is anything else.
std::optional<int32_t> WholeNumberOf(const std::string& text);

// The same, failing with "'<text>' 并非有效的整数值" (is not a valid integer value).
int32_t StrToInt(const std::string& text);

} // namespace imaging
