// The path text rules: "/" is the only folder delimiter, an extension keeps its dot.

#include "base/PathText.h"

#include <gtest/gtest.h>

namespace {

// The extension is taken only after the last "/", so a dot in a folder name gives "" and a
// trailing dot gives ".".
TEST(FileExtension, FromTheLastDotOfTheFileNameDotIncluded)
{
    struct Case {
        const char* path;
        const char* extension;
    };
    const Case cases[] = {
        {"/a/b.tar.gz", ".gz"},
        {"photo.JPG", ".JPG"},
        {"photo", ""},
        {"holiday.jpg/photo", ""},
        {"photo.", "."},
        {"/x/.hidden", ".hidden"},
        {"", ""},
        {"a.b/c.d/e", ""},
        {"/music/歌.mp3", ".mp3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base::FileExtension(c.path), c.extension) << c.path;
}

// Only the part from the last dot of the file name is replaced; for "show.tar.gz" the result is
// "show.tar.vlt", and without a dot the extension is appended.
TEST(ChangeFileExt, ReplacesOrAppendsTheExtension)
{
    struct Case {
        const char* path;
        const char* extension;
        const char* result;
    };
    const Case cases[] = {
        {"/home/lin/show", ".mpg", "/home/lin/show.mpg"},
        {"/home/lin/show.vlt", ".mpg", "/home/lin/show.mpg"},
        {"show.tar.gz", ".vlt", "show.tar.vlt"},
        {"my.photos/show", ".vlt", "my.photos/show.vlt"},
        {"show.", ".vlt", "show.vlt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base::ChangeFileExt(c.path, c.extension), c.result) << c.path;
}

TEST(FolderPart, UpToAndWithTheLastSlash)
{
    EXPECT_EQ(base::FolderPart("/home/lin/show.mpg"), "/home/lin/");
    EXPECT_EQ(base::FolderPart("/show.mpg"), "/");
    EXPECT_EQ(base::FolderPart("show.mpg"), "");
    EXPECT_EQ(base::FolderPart("/home/lin/"), "/home/lin/");
}

// Bytes outside a to z stay unchanged, so "é", "@", "[", "`" and "{" all stay as they are.
TEST(UpperAscii, OnlyTheLettersAToZChange)
{
    EXPECT_EQ(base::UpperAscii("abz.jpg"), "ABZ.JPG");
    EXPECT_EQ(base::UpperAscii("été 1@[`{"), "éTé 1@[`{");
}

// Only leading and trailing spaces and control bytes are trimmed; inner spaces and letter case
// stay as they are.
TEST(DuplicateTestKey, TrimsSpacesAndControlsAndKeepsEveryOtherByte)
{
    EXPECT_EQ(base::DuplicateTestKey("  /p/Beach.jpg\t\n"), "/p/Beach.jpg");
    EXPECT_EQ(base::DuplicateTestKey("/p/a b.JPG"), "/p/a b.JPG");
    EXPECT_EQ(base::DuplicateTestKey(" \x01 "), "");
}

} // namespace
