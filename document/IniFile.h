#pragma once

// An INI text held in memory: sections and keys in file order, read, written and erased as
// the project file needs them. Lines that are not keys (blank lines, comments, anything
// without '=') and keys the program never writes are kept exactly as they stand, so the
// sections of other programs survive a save.
//
// Section names are matched exactly; key names with a-z folded to A-Z. A key line is
// "name=value": the name is trimmed of blanks, the value is everything after the first '='
// as it stands.
//
// The lines are views into the parsed text and into lines written since, all owned by the
// IniFile, so that a large file costs little more than its text.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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

struct IniSection {
    std::string name;
    std::string_view header; // the header line as it stands, "[name]" for new sections
    std::vector<IniLine> lines;
};

// Whether two key names are the same, a-z taken as A-Z.
bool SameIniKey(std::string_view a, std::string_view b);

class IniFile {
public:
    IniFile() = default;
    IniFile(IniFile&&) = default;
    IniFile& operator=(IniFile&&) = default;

    // Splits text (UTF-8) into lines at "\n", dropping one "\r" before each.
    static IniFile Parse(std::string text);

    // Every line with "\r\n" after it.
    std::string Serialize() const;

    const std::vector<IniSection>& Sections() const { return sections_; }
    std::vector<std::string> SectionNames() const;

    // The value of the first key of that name in the first section of that name.
    std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;

    // Sets the first key of that name in the first section of that name, creating the key at
    // the end of its section and the section at the end of the file when missing.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    // Erases every section whose name begins with prefix (case-sensitive), in one pass.
    void EraseSectionsWithPrefix(std::string_view prefix);

private:
    const IniSection* findSection(std::string_view name) const;
    std::string_view own(std::string text);

    std::unique_ptr<std::string> text_; // the parsed text
    std::vector<std::unique_ptr<std::string>> owned_; // lines written since
    std::vector<IniLine> preamble_; // lines before the first section header
    std::vector<IniSection> sections_;
    // Name -> index of its first section, built when first needed (reading a whole file
    // section by section needs none).
    mutable std::unordered_map<std::string, size_t> firstSection_;
    mutable bool indexed_ = false;
};

} // namespace document
