/*
 * Computes a photo's rotation text after a turn of -90, 90 or 180 degrees, refusing sums outside
 * -90 to 180.
 */
#include "RotationText.h"

#include "base/WholeNumber.h"

#include <cstdint>
#include <stdexcept>

namespace document {

std::optional<std::string> RotatedText(std::string_view rotationText, int degrees)
{
    if (degrees != -90 && degrees != 90 && degrees != 180)
        throw std::invalid_argument("a photo turns by -90, 90 or 180 degrees, not "
                                    + std::to_string(degrees));
    if (rotationText.empty())
        return std::to_string(degrees);
    // Adds in 64 bits so that a huge stored rotation plus the turn cannot overflow.
    const int64_t v = int64_t(base::StrToInt(rotationText)) + degrees;
    // A -90 turn can only lower the value and 90 or 180 only raise it, so one bound is checked per
    // turn. Example: "90" turned by 180 gives 270 > 180, so nothing is returned.
    if (degrees == -90 ? v < -90 : v > 180)
        return std::nullopt;
    return std::to_string(v);
}

} // namespace document
