#include "IniFile.h"

#include <algorithm>
#include <cstdint>
#include <utility>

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
    line.text = std::string(text);
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return line;
    size_t begin = 0, end = equals;
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    if (begin < end) {
        line.keyBegin = begin;
        line.keyEnd = end;
        line.valueStart = equals + 1;
    }
    return line;
}

IniLine keyLine(std::string_view key, std::string_view value)
{
    IniLine line;
    line.text.reserve(key.size() + 1 + value.size());
    line.text.append(key).append("=").append(value);
    line.keyEnd = key.size();
    line.valueStart = key.size() + 1;
    return line;
}

} // namespace

bool SameIniKey(std::string_view a, std::string_view b)
{
    auto fold = [](char c) { return c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : c; };
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

IniFile IniFile::Parse(std::string_view text)
{
    IniFile ini;
    std::vector<IniLine>* target = &ini.preamble_;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (auto name = headerName(line)) {
            ini.sections_.push_back(IniSection{std::string(*name), std::string(line), {}});
            target = &ini.sections_.back().lines;
        } else {
            target->push_back(makeLine(line));
        }
        start = next;
    }
    ini.rebuildIndex();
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
    IniSection* target = findSection(section);
    if (!target) {
        sections_.push_back(IniSection{std::string(section), "[" + std::string(section) + "]", {}});
        firstSection_.emplace(std::string(section), sections_.size() - 1);
        target = &sections_.back();
    }
    for (IniLine& line : target->lines) {
        if (line.isKey() && SameIniKey(line.key(), key)) {
            line = keyLine(std::string(line.key()), value);
            return;
        }
    }
    // A new key goes after the last key of its section, before any blank lines that
    // separate the section from the next one.
    auto lastKey = std::find_if(target->lines.rbegin(), target->lines.rend(),
                                [](const IniLine& line) { return line.isKey(); });
    target->lines.insert(lastKey.base(), keyLine(key, value));
}

void IniFile::EraseSectionsWithPrefix(std::string_view prefix)
{
    auto matches = [&](const IniSection& s) { return s.name.compare(0, prefix.size(), prefix) == 0; };
    const auto removed = std::remove_if(sections_.begin(), sections_.end(), matches);
    if (removed == sections_.end())
        return;
    sections_.erase(removed, sections_.end());
    rebuildIndex();
}

IniSection* IniFile::findSection(std::string_view name)
{
    return const_cast<IniSection*>(std::as_const(*this).findSection(name));
}

const IniSection* IniFile::findSection(std::string_view name) const
{
    const auto it = firstSection_.find(std::string(name));
    return it == firstSection_.end() ? nullptr : &sections_[it->second];
}

void IniFile::rebuildIndex()
{
    firstSection_.clear();
    firstSection_.reserve(sections_.size());
    for (size_t i = 0; i < sections_.size(); ++i)
        firstSection_.emplace(sections_[i].name, i);
}

} // namespace document
