#pragma once

#include <string>

namespace cli {

// text as a JSON string literal, quotes included, with quotes, backslashes and control
// characters escaped; other bytes (UTF-8 included) are kept as they are.
std::string JsonString(const std::string& text);

} // namespace cli
