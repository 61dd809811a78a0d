#include "RotationText.h"

#include <limits>
#include <stdexcept>

namespace document {
namespace {

std::optional<int32_t> parseWholeNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i == text.size())
        return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(value);
}

} // namespace

int32_t WholeNumberOf(std::string_view text)
{
    if (auto value = parseWholeNumber(text))
        return *value;
    std::string message;
    message.append("'").append(text).append("' 并非有效的整数值");
    throw std::runtime_error(message);
}

bool IsWholeNumber(std::string_view text)
{
    return parseWholeNumber(text).has_value();
}

std::optional<std::string> RotatedText(std::string_view rotationText, int degrees)
{
    if (degrees != -90 && degrees != 90 && degrees != 180)
        throw std::invalid_argument("a photo turns by -90, 90 or 180 degrees, not "
                                    + std::to_string(degrees));
    if (rotationText.empty())
        return std::to_string(degrees);
    const int64_t v = int64_t(WholeNumberOf(rotationText)) + degrees;
    if (degrees == -90 ? v < -90 : v > 180)
        return std::nullopt;
    return std::to_string(v);
}

} // namespace document
