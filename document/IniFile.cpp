#include "IniFile.h"

#include <algorithm>
#include <limits>

namespace document {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

// The first line of text without its line break, and where the next line starts.
std::pair<std::string_view, size_t> firstLine(std::string_view text)
{
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return {line, end == std::string_view::npos ? text.size() : end + 1};
}

// Calls fn(start, name) for each header line of text, with the offset where it starts.
template <class Fn>
void forEachHeader(std::string_view text, Fn&& fn)
{
    for (size_t start = 0; start < text.size();) {
        size_t first = start; // the first character after blanks
        while (first < text.size() && isBlank(text[first]))
            ++first;
        if (first < text.size() && text[first] == '[') {
            const auto [line, next] = firstLine(text.substr(start));
            if (auto name = headerName(line))
                fn(start, *name);
            start += next;
        } else {
            const size_t end = text.find('\n', first);
            start = end == std::string_view::npos ? text.size() : end + 1;
        }
    }
}

// Appends each line of text with "\r\n" after it.
void appendCrLfLines(std::string& out, std::string_view text)
{
    while (!text.empty()) {
        const auto [line, next] = firstLine(text);
        out.append(line).append("\r\n");
        text.remove_prefix(next);
    }
}

std::string keyLine(std::string_view key, std::string_view value)
{
    std::string text;
    text.reserve(key.size() + 1 + value.size() + 2);
    return text.append(key).append("=").append(value);
}

} // namespace

IniLine ParseIniLine(std::string_view text)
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

std::string_view IniSection::Header() const
{
    return firstLine(text).first;
}

std::string_view IniSection::Body() const
{
    return text.substr(firstLine(text).second);
}

std::vector<IniLine> IniSection::Lines() const
{
    std::vector<IniLine> lines;
    ForEachIniLine(Body(), [&](const IniLine& line) { lines.push_back(line); });
    return lines;
}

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
    std::string_view all = *ini.text_;
    if (all.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        ini.byteOrderMark_ = true;
        all.remove_prefix(kByteOrderMark.size());
    }
    // Only header lines make records; every other line stays in the text. Counting them
    // first spares a file of many sections the copies of a growing vector.
    size_t count = 0;
    forEachHeader(all, [&](size_t, std::string_view) { ++count; });
    ini.sections_.reserve(count);
    bool inSection = false;
    size_t sectionStart = 0;
    std::string_view sectionName;
    auto closeSection = [&](size_t end) {
        if (inSection)
            ini.sections_.push_back({sectionName, all.substr(sectionStart, end - sectionStart)});
        else
            ini.preamble_ = all.substr(0, end);
    };
    forEachHeader(all, [&](size_t start, std::string_view name) {
        closeSection(start);
        inSection = true;
        sectionStart = start;
        sectionName = name;
    });
    closeSection(all.size());
    return ini;
}

std::string IniFile::Serialize() const
{
    size_t size = (byteOrderMark_ ? kByteOrderMark.size() : 0) + preamble_.size() + 2;
    for (const IniSection& section : sections_)
        size += section.text.size() + 2;
    std::string out;
    out.reserve(size);
    if (byteOrderMark_)
        out.append(kByteOrderMark);
    appendCrLfLines(out, preamble_);
    for (const IniSection& section : sections_)
        appendCrLfLines(out, section.text);
    return out;
}

std::vector<std::string> IniFile::SectionNames() const
{
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const IniSection& section : sections_)
        names.emplace_back(section.name);
    return names;
}

std::optional<std::string> IniFile::ReadString(std::string_view section, std::string_view key) const
{
    const IniSection* found = findSection(section);
    if (!found)
        return std::nullopt;
    std::optional<std::string> value;
    ForEachIniLine(found->Body(), [&](const IniLine& line) {
        if (!value && line.isKey() && SameIniKey(line.key(), key))
            value = std::string(line.value());
    });
    return value;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    IniSection* target = findSection(section);
    if (!target) {
        AppendSection(section, {{key, value}});
        return;
    }
    std::vector<IniLine> lines = target->Lines();
    auto found = std::find_if(lines.begin(), lines.end(), [&](const IniLine& line) {
        return line.isKey() && SameIniKey(line.key(), key);
    });
    if (found != lines.end()) {
        // The key keeps the name it has in the file.
        *found = ParseIniLine(own(keyLine(found->key(), value)));
    } else {
        // A new key goes after the last key of its section, before any blank lines that
        // separate the section from the next one.
        auto lastKey = std::find_if(lines.rbegin(), lines.rend(),
                                    [](const IniLine& line) { return line.isKey(); });
        lines.insert(lastKey.base(), ParseIniLine(own(keyLine(key, value))));
    }
    rewriteBody(*target, lines);
}

void IniFile::AppendSection(std::string_view name,
                            const std::vector<std::pair<std::string_view, std::string_view>>& keys)
{
    std::string text;
    text.append("[").append(name).append("]\r\n");
    for (const auto& [key, value] : keys)
        text.append(key).append("=").append(value).append("\r\n");
    const std::string_view owned = own(std::move(text));
    sections_.push_back({owned.substr(1, name.size()), owned});
    if (indexed_)
        firstSection_.emplace(sections_.back().name, sections_.size() - 1);
}

void IniFile::EraseKey(std::string_view section, std::string_view key)
{
    IniSection* target = findSection(section);
    if (!target)
        return;
    std::vector<IniLine> lines = target->Lines();
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const IniLine& line) {
        return line.isKey() && SameIniKey(line.key(), key);
    });
    if (found == lines.end())
        return;
    lines.erase(found);
    rewriteBody(*target, lines);
}

void IniFile::EraseSectionsWithPrefix(std::string_view prefix)
{
    auto matches = [&](const IniSection& s) { return s.name.substr(0, prefix.size()) == prefix; };
    const auto removed = std::remove_if(sections_.begin(), sections_.end(), matches);
    if (removed == sections_.end())
        return;
    sections_.erase(removed, sections_.end());
    indexed_ = false;
}

void IniFile::EraseSection(std::string_view name)
{
    const auto removed = std::remove_if(sections_.begin(), sections_.end(),
                                        [&](const IniSection& s) { return s.name == name; });
    if (removed == sections_.end())
        return;
    sections_.erase(removed, sections_.end());
    indexed_ = false;
}

const IniSection* IniFile::findSection(std::string_view name) const
{
    if (!indexed_ && ++lookups_ < 2) {
        // One look-up (the mark of a project file) is cheaper as a scan than an index.
        const auto it = std::find_if(sections_.begin(), sections_.end(),
                                     [&](const IniSection& s) { return s.name == name; });
        return it == sections_.end() ? nullptr : &*it;
    }
    if (!indexed_) {
        firstSection_.clear();
        firstSection_.reserve(sections_.size());
        for (size_t i = 0; i < sections_.size(); ++i)
            firstSection_.emplace(sections_[i].name, i);
        indexed_ = true;
    }
    const auto it = firstSection_.find(name);
    return it == firstSection_.end() ? nullptr : &sections_[it->second];
}

IniSection* IniFile::findSection(std::string_view name)
{
    return const_cast<IniSection*>(std::as_const(*this).findSection(name));
}

// The section as a text of its own: its header and these lines, each with "\r\n".
void IniFile::rewriteBody(IniSection& section, const std::vector<IniLine>& lines)
{
    std::string text;
    text.append(section.Header()).append("\r\n");
    for (const IniLine& line : lines)
        text.append(line.text).append("\r\n");
    // The name keeps pointing into the earlier text, which the IniFile still owns.
    section.text = own(std::move(text));
}

std::string_view IniFile::own(std::string text)
{
    owned_.push_back(std::make_unique<std::string>(std::move(text)));
    return *owned_.back();
}

} // namespace document
