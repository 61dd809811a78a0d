#include "IniFile.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace document {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The section name of a header line "[name]", or nothing when the line is no header.
std::optional<std::string_view> headerName(std::string_view line)
{
    line = trimBlanks(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    const size_t close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return trimBlanks(line.substr(1, close - 1));
}

IniLine makeLine(std::string_view text)
{
    IniLine line;
    line.text = text;
    // Offsets are 32-bit: a line of 4 GiB or more is kept, but never taken as a key.
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos || equals >= std::numeric_limits<uint32_t>::max())
        return line;
    size_t begin = 0, end = equals;
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    if (begin < end) {
        line.keyBegin = uint32_t(begin);
        line.keyEnd = uint32_t(end);
        line.valueStart = uint32_t(equals + 1);
    }
    return line;
}

} // namespace

bool SameIniKey(std::string_view a, std::string_view b)
{
    auto fold = [](char c) { return c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return fold(x) == fold(y);
           });
}

IniFile IniFile::Parse(std::string text)
{
    IniFile ini;
    ini.text_ = std::make_unique<std::string>(std::move(text));
    const std::string_view all = *ini.text_;
    std::vector<IniLine>* target = &ini.preamble_;
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        const size_t next = end == std::string_view::npos ? all.size() : end + 1;
        if (end == std::string_view::npos)
            end = all.size();
        std::string_view line = all.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (auto name = headerName(line)) {
            ini.sections_.push_back(IniSection{std::string(*name), line, {}});
            target = &ini.sections_.back().lines;
        } else {
            target->push_back(makeLine(line));
        }
        start = next;
    }
    return ini;
}

std::string IniFile::Serialize() const
{
    size_t size = 0;
    for (const IniLine& line : preamble_)
        size += line.text.size() + 2;
    for (const IniSection& section : sections_) {
        size += section.header.size() + 2;
        for (const IniLine& line : section.lines)
            size += line.text.size() + 2;
    }
    std::string out;
    out.reserve(size);
    for (const IniLine& line : preamble_)
        out.append(line.text).append("\r\n");
    for (const IniSection& section : sections_) {
        out.append(section.header).append("\r\n");
        for (const IniLine& line : section.lines)
            out.append(line.text).append("\r\n");
    }
    return out;
}

std::vector<std::string> IniFile::SectionNames() const
{
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const IniSection& section : sections_)
        names.push_back(section.name);
    return names;
}

std::optional<std::string> IniFile::ReadString(std::string_view section, std::string_view key) const
{
    const IniSection* found = findSection(section);
    if (!found)
        return std::nullopt;
    for (const IniLine& line : found->lines)
        if (line.isKey() && SameIniKey(line.key(), key))
            return std::string(line.value());
    return std::nullopt;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    IniSection* target = const_cast<IniSection*>(findSection(section));
    if (!target) {
        std::string header;
        header.append("[").append(section).append("]");
        sections_.push_back(IniSection{std::string(section), own(std::move(header)), {}});
        firstSection_.emplace(std::string(section), sections_.size() - 1);
        target = &sections_.back();
    }
    auto keyLine = [&](std::string_view name) {
        std::string text;
        text.reserve(name.size() + 1 + value.size());
        text.append(name).append("=").append(value);
        return makeLine(own(std::move(text)));
    };
    for (IniLine& line : target->lines) {
        if (line.isKey() && SameIniKey(line.key(), key)) {
            line = keyLine(line.key()); // the key keeps the name it has in the file
            return;
        }
    }
    // A new key goes after the last key of its section, before any blank lines that
    // separate the section from the next one.
    auto lastKey = std::find_if(target->lines.rbegin(), target->lines.rend(),
                                [](const IniLine& line) { return line.isKey(); });
    target->lines.insert(lastKey.base(), keyLine(key));
}

void IniFile::EraseSectionsWithPrefix(std::string_view prefix)
{
    auto matches
        = [&](const IniSection& s) { return s.name.compare(0, prefix.size(), prefix) == 0; };
    const auto removed = std::remove_if(sections_.begin(), sections_.end(), matches);
    if (removed == sections_.end())
        return;
    sections_.erase(removed, sections_.end());
    indexed_ = false;
}

const IniSection* IniFile::findSection(std::string_view name) const
{
    if (!indexed_) {
        firstSection_.clear();
        firstSection_.reserve(sections_.size());
        for (size_t i = 0; i < sections_.size(); ++i)
            firstSection_.emplace(sections_[i].name, i);
        indexed_ = true;
    }
    const auto it = firstSection_.find(std::string(name));
    return it == firstSection_.end() ? nullptr : &sections_[it->second];
}

std::string_view IniFile::own(std::string text)
{
    owned_.push_back(std::make_unique<std::string>(std::move(text)));
    return *owned_.back();
}

} // namespace document
