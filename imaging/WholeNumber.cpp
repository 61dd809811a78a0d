/*
 * Parses a decimal whole number by hand into a 64-bit accumulator, then narrows it to int32_t once
 * the sign has been applied. StrToInt turns the empty result into an exception carrying the text.
 */
#include "WholeNumber.h"

#include <stdexcept>

namespace imaging {

std::optional<int32_t> WholeNumberOf(const std::string& text)
{
    size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    if (at == text.size())
        return std::nullopt;
    int64_t value = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after every digit, so the accumulator stops at 2147483648 at most and cannot
        // overflow. That one value past INT32_MAX is let through so that -2147483648 can be read.
        if (value > int64_t(INT32_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // After negation, '-2147483648' gives INT32_MIN and passes. '2147483648' stays positive and is
    // refused here.
    if (value > INT32_MAX)
        return std::nullopt;
    return int32_t(value);
}

int32_t StrToInt(const std::string& text)
{
    std::optional<int32_t> value = WholeNumberOf(text);
    if (!value)
        throw std::invalid_argument("'" + text + "' 并非有效的整数值");
    return *value;
}

} // namespace imaging
