/*
 * Reads a decimal whole number by hand, gathering digits in a 64-bit value so that an overflow is
 * caught before it can wrap; StrToInt wraps the same parse in an exception.
 */
#include "WholeNumber.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace base {

std::optional<int32_t> WholeNumberOf(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    if (at == text.size())
        return std::nullopt;
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    int64_t value = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Allows a magnitude of 2147483648, which only "-2147483648" may reach; "2147483648"
        // itself passes here and is refused once the sign has been applied.
        if (value > kMax + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > kMax)
        return std::nullopt;
    return int32_t(value);
}

int32_t StrToInt(std::string_view text)
{
    if (const std::optional<int32_t> value = WholeNumberOf(text))
        return *value;
    std::string message;
    message.append("'").append(text).append("' 并非有效的整数值");
    throw std::runtime_error(message);
}

} // namespace base
