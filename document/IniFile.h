#pragma once

// An INI text held in memory: sections and keys in file order, read, written and erased as
// the project file needs them. The text is kept as bytes, in whatever character set it is:
// a section the program does not write comes back exactly as it stood, line breaks aside
// (every line is written with "\r\n"), and a leading byte-order mark stays.
//
// Section names are matched exactly; key names with a-z folded to A-Z. A key line is
// "name=value": the name is trimmed of blanks, the value is everything after the first '='
// as it stands.
//
// A section is a view of its lines in the parsed text, or in a text written since, all owned
// by the IniFile; lines are split only when a section is read. So a file costs its text and
// one small record per section, however many lines it has.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace document {

struct IniLine {
    std::string_view text; // the whole line, without its line break
    uint32_t keyBegin = 0; // the trimmed key name is text[keyBegin, keyEnd)
    uint32_t keyEnd = 0;
    uint32_t valueStart = 0; // where the value starts in text; 0 for a line that is no key

    bool isKey() const { return valueStart != 0; }
    std::string_view key() const { return text.substr(keyBegin, keyEnd - keyBegin); }
    std::string_view value() const { return text.substr(valueStart); }
};

// One line of text (without its line break) as a key line or a plain line.
IniLine ParseIniLine(std::string_view text);

// Calls fn(IniLine) for each line of text, a run of lines each ending in "\n" (the last one
// may lack it); one "\r" before each "\n" is not part of the line.
template <class Fn>
void ForEachIniLine(std::string_view text, Fn&& fn)
{
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        fn(ParseIniLine(line));
    }
}

struct IniSection {
    std::string_view name; // the name in the header, trimmed of blanks
    std::string_view text; // the header line and the lines after it, with their line breaks

    // The header line as it stands, "[name]" for a new section.
    std::string_view Header() const;
    // The lines after the header, with their line breaks.
    std::string_view Body() const;
    // The lines after the header, split.
    std::vector<IniLine> Lines() const;
};

// Whether two key names are the same, a-z taken as A-Z.
bool SameIniKey(std::string_view a, std::string_view b);

class IniFile {
public:
    IniFile() = default;
    IniFile(IniFile&&) = default;
    IniFile& operator=(IniFile&&) = default;

    // Splits text into sections at header lines "[name]" (a line break is "\n", "\r\n"
    // counting as one).
    static IniFile Parse(std::string text);

    // Every line with "\r\n" after it.
    std::string Serialize() const;

    // Whether the text began with the UTF-8 byte-order mark (kept for the next Serialize).
    bool HasByteOrderMark() const { return byteOrderMark_; }

    const std::vector<IniSection>& Sections() const { return sections_; }
    std::vector<std::string> SectionNames() const;

    // The value of the first key of that name in the first section of that name.
    std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;

    // Sets the first key of that name in the first section of that name, creating the key at
    // the end of its section and the section at the end of the file when missing.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    // Adds a section at the end of the file holding these keys in order, without looking for
    // one of the same name (for a section known to be new).
    void AppendSection(std::string_view name,
                       const std::vector<std::pair<std::string_view, std::string_view>>& keys);

    // Erases the first key of that name in the first section of that name, if there is one.
    void EraseKey(std::string_view section, std::string_view key);

    // Erases every section whose name begins with prefix (case-sensitive), in one pass.
    void EraseSectionsWithPrefix(std::string_view prefix);

    // Erases every section of that name.
    void EraseSection(std::string_view name);

private:
    const IniSection* findSection(std::string_view name) const;
    IniSection* findSection(std::string_view name);
    void rewriteBody(IniSection& section, const std::vector<IniLine>& lines);
    std::string_view own(std::string text);

    std::unique_ptr<std::string> text_; // the parsed text
    std::vector<std::unique_ptr<std::string>> owned_; // sections written since
    bool byteOrderMark_ = false; // the text began with the UTF-8 byte-order mark
    std::string_view preamble_; // lines before the first section header
    std::vector<IniSection> sections_;
    // Name -> index of its first section, built at the second look-up by name (reading a
    // whole file section by section needs none).
    mutable std::unordered_map<std::string_view, size_t> firstSection_;
    mutable bool indexed_ = false;
    mutable size_t lookups_ = 0;
};

} // namespace document
