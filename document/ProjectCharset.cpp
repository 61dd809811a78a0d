/*
 * Decides which character set the list sections of a parsed project file are in, and sets or
 * removes the UTF-8 mark before a save. Only list sections feed the byte guess, and the mark is
 * believed only when those bytes are also valid UTF-8.
 */
#include "ProjectCharset.h"

#include "base/PathText.h"

namespace document {
namespace {

std::string_view trimBlanks(std::string_view s)
{
    const size_t begin = s.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return {};
    return s.substr(begin, s.find_last_not_of(" \t") + 1 - begin);
}

bool saysUtf8(const IniFile& ini)
{
    const std::optional<std::string> value = ini.ReadString(kProgramSection, kEncodingKey);
    if (!value)
        return false;
    const std::string name = base::UpperAscii(trimBlanks(*value));
    // Case and surrounding blanks are ignored, so " utf8 " counts as a UTF-8 mark.
    return name == "UTF-8" || name == "UTF8";
}

bool holdsOnlyBlankLines(const IniSection& section)
{
    bool blank = true;
    ForEachIniLine(section.Body(), [&](const IniLine& line) {
        // A section with no lines at all also counts as blank, since blank starts true.
        blank = blank && line.text.find_first_not_of(" \t") == std::string_view::npos;
    });
    return blank;
}

} // namespace

Charset ProjectCharset(const IniFile& ini)
{
    CharsetGuess guess;
    for (const IniSection& section : ini.Sections())
        if (IsListSection(section.name))
            guess.Add(section.Body());
    if ((saysUtf8(ini) || ini.HasByteOrderMark()) && guess.ValidUtf8())
        return Charset::Utf8;
    return guess.Verdict();
}

void MarkProjectCharset(IniFile& ini, bool hasListSections)
{
    if (hasListSections) {
        ini.WriteString(kProgramSection, kEncodingKey, "UTF-8");
        return;
    }
    ini.EraseKey(kProgramSection, kEncodingKey);
    // The loop stops at the first section with the program's name, so only that one is checked for
    // leftover lines.
    for (const IniSection& section : ini.Sections()) {
        if (section.name == kProgramSection) {
            if (holdsOnlyBlankLines(section))
                ini.EraseSection(kProgramSection);
            return;
        }
    }
}

} // namespace document
