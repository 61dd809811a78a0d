// The INI layer of project files: reading keys, writing keys and sections where a
// key-by-key INI writer puts them, erasing by prefix, and keeping every other line as it is.

#include "document/IniFile.h"

#include <gtest/gtest.h>

namespace {

using document::IniFile;

TEST(IniFile, SerializeKeepsEveryLineAsItStandsWithCrLf)
{
    const std::string text = "; written by another program\r\n"
                             "loose=before any section\r\n"
                             "[Other]\r\n"
                             "  Spaced Key = value with = sign \r\n"
                             "no equals sign here\r\n"
                             "\r\n"
                             "[ Padded ] trailing words\r\n"
                             "k=v\r\n";
    EXPECT_EQ(IniFile::Parse(text).Serialize(), text);

    // Bare line feeds, and a last line without one, come back with CR LF.
    EXPECT_EQ(IniFile::Parse("[A]\nk=v\n[B]\nx=1").Serialize(), "[A]\r\nk=v\r\n[B]\r\nx=1\r\n");
    EXPECT_EQ(IniFile::Parse("").Serialize(), "");
}

TEST(IniFile, ReadsSectionsInFileOrderAndKeysWithoutRegardToCase)
{
    const IniFile ini
        = IniFile::Parse("[ Padded ] x\r\nk=1\r\n[B]\r\n  Name  = v=w \r\nname=second\r\n"
                         "[abc\r\n[B]\r\nname=third\r\n");
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"Padded", "B", "B"}));
    EXPECT_EQ(ini.ReadString("B", "NAME"), " v=w "); // the value as it stands after the first '='
    EXPECT_EQ(ini.ReadString("B", "abc"), std::nullopt);
    EXPECT_EQ(ini.ReadString("b", "name"), std::nullopt); // section names match exactly
    EXPECT_EQ(ini.ReadString("Padded", "k"), "1");
    // "[abc" is no header: it is a line of the first section "B".
    EXPECT_EQ(ini.Sections()[1].Lines().size(), 3u);
}

TEST(IniFile, WritePutsNewKeysAndSectionsAtTheEndAndUpdatesInPlace)
{
    IniFile ini = IniFile::Parse("[A]\r\nk1=old\r\nk2=2\r\n\r\n[B]\r\nx=1\r\n");
    ini.WriteString("A", "K1", "new"); // an existing key keeps its place and its name
    ini.WriteString("A", "k3", "=3"); // after the last key, before the blank line
    ini.WriteString("C", "c", ""); // a new section at the end of the file
    ini.WriteString("B", "y", " 2 ");
    EXPECT_EQ(ini.Serialize(),
              "[A]\r\nk1=new\r\nk2=2\r\nk3==3\r\n\r\n[B]\r\nx=1\r\ny= 2 \r\n[C]\r\nc=\r\n");
    EXPECT_EQ(ini.ReadString("A", "k3"), "=3");
    EXPECT_EQ(ini.ReadString("B", "y"), " 2 ");
}

TEST(IniFile, EraseByPrefixIsCaseSensitiveAndLeavesTheRest)
{
    IniFile ini = IniFile::Parse(
        "[ListView10]\r\na=1\r\n[Keep]\r\nb=2\r\n[listview11]\r\nc=3\r\n"
        "[ListView1]\r\n[ListView\r\n[ListView1Extra]\r\nd=4\r\n[ListView20]\r\ne=5\r\n");
    ini.EraseSectionsWithPrefix("ListView1");
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"Keep", "listview11", "ListView20"}));
    // The look-up follows the erasure: a section written now is new, at the end.
    ini.WriteString("ListView10", "Caption", "/p.jpg");
    EXPECT_EQ(ini.SectionNames().back(), "ListView10");
    EXPECT_EQ(ini.ReadString("Keep", "b"), "2");
    EXPECT_EQ(ini.ReadString("ListView20", "e"), "5");
}

} // namespace
