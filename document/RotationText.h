#pragma once

// The rotation setting of a photo entry and the three rotate commands (-90, 90, 180).

#include <optional>
#include <string>
#include <string_view>

namespace document {

// The rotation text after turning by degrees (-90, 90 or 180): an empty text becomes the
// turn itself; otherwise the sum, unless it would leave -90 ... 180, when the turn is refused
// and nothing is returned. Throws std::invalid_argument for another turn and the error of
// base::StrToInt for a rotation text that is not a whole number.
std::optional<std::string> RotatedText(std::string_view rotationText, int degrees);

} // namespace document
