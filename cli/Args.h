#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cli {

// A command line that does not fit the command's usage: main prints the usage, exit code 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The options and plain arguments of one command as the command line parser read them: each
// option under the name it was declared with ("-o", "--photo"), with every value it was
// given (a flag has one empty value per time it was given).
class Args {
public:
    void add(const std::string& name, std::vector<std::string> values);
    void setPositional(std::vector<std::string> positional);

    const std::vector<std::string>& positional() const { return positional_; }
    bool has(const std::string& name) const;
    std::optional<std::string> value(const std::string& name) const;
    std::vector<std::string> values(const std::string& name) const;
    std::string required(const std::string& name) const;

    // Integer value of an option within [lo, hi]; fallback when absent.
    int intValue(const std::string& name, int fallback, int lo, int hi) const;

private:
    std::vector<std::string> positional_;
    std::map<std::string, std::vector<std::string>> options_;
};

// Parses a whole decimal number within [lo, hi], or throws UsageError naming what it is.
int parseInt(const std::string& text, const std::string& what, int lo, int hi);

// Parses a generator seed: a whole number from 0 to 4294967295.
uint32_t parseSeed(const std::string& text);

} // namespace cli
