#pragma once

// The rotation setting of a photo entry and the three rotate commands (-90, 90, 180).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace document {

// The whole number in text: optional leading spaces, an optional sign, decimal digits, within
// the 32-bit range. Throws std::runtime_error with the text "'<text>' 并非有效的整数值" (is not
// a valid integer value) otherwise.
int32_t WholeNumberOf(std::string_view text);

// Whether text is a whole number as WholeNumberOf reads it.
bool IsWholeNumber(std::string_view text);

// The rotation text after turning by degrees (-90, 90 or 180): an empty text becomes the
// turn itself; otherwise the sum, unless it would leave -90 ... 180, when the turn is refused
// and nothing is returned. Throws std::invalid_argument for another turn and the error of
// WholeNumberOf for a rotation text that is not a whole number.
std::optional<std::string> RotatedText(std::string_view rotationText, int degrees);

} // namespace document
