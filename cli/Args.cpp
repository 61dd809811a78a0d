/*
 * Stores the options and plain arguments of one command and reads them back. add gathers every
 * value given under a name. value and required allow at most one value. intValue and parseInt turn
 * text into an int within bounds. Every rejection is thrown as UsageError, with a message naming
 * the option.
 */
#include "Args.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace cli {

void Args::add(const std::string& name, std::vector<std::string> values)
{
    // A call with no values records nothing, so has() stays false for that name.
    if (values.empty())
        return;
    // operator[] creates the entry on first use, and later calls append to it, so a repeated
    // option keeps all its values in order.
    std::vector<std::string>& all = options_[name];
    all.insert(all.end(), values.begin(), values.end());
}

void Args::setPositional(std::vector<std::string> positional)
{
    positional_ = std::move(positional);
}

bool Args::has(const std::string& name) const
{
    return options_.count(name) != 0;
}

std::optional<std::string> Args::value(const std::string& name) const
{
    auto it = options_.find(name);
    if (it == options_.end())
        return std::nullopt;
    // A flag given twice has two empty values, so it also lands here; values() is the reader that
    // accepts repeats.
    if (it->second.size() > 1)
        throw UsageError(name + " given more than once");
    return it->second.front();
}

std::vector<std::string> Args::values(const std::string& name) const
{
    auto it = options_.find(name);
    return it == options_.end() ? std::vector<std::string>{} : it->second;
}

std::string Args::required(const std::string& name) const
{
    auto v = value(name);
    if (!v)
        throw UsageError(name + " is required");
    return *v;
}

int Args::intValue(const std::string& name, int fallback, int lo, int hi) const
{
    auto v = value(name);
    return v ? parseInt(*v, name, lo, hi) : fallback;
}

int parseInt(const std::string& text, const std::string& what, int lo, int hi)
{
    // strtoll sets errno only on failure, so a stale ERANGE left from earlier would otherwise
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    long long n = std::strtoll(text.c_str(), &end, 10);
    // Reading as long long lets text beyond int still meet the lo/hi check. For "12x", end stops
    // at 'x' and the text is rejected; an empty string is rejected too.
    if (text.empty() || *end != '\0' || errno == ERANGE || n < lo || n > hi)
        throw UsageError(what + " must be a whole number from " + std::to_string(lo) + " to "
                         + std::to_string(hi) + ", not \"" + text + "\"");
    return int(n);
}

uint32_t parseSeed(const std::string& text)
{
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    // strtoull skips leading spaces and accepts a minus sign, reading "-1" as a huge value.
    // Requiring a digit first rejects signs and spaces.
    if (text.empty() || !std::isdigit(uint8_t(text[0])) || *end != '\0' || errno == ERANGE
        || v > 0xffffffffull)
        throw UsageError("--seed must be a whole number from 0 to 4294967295, not \"" + text
                         + "\"");
    return uint32_t(v);
}

} // namespace cli
