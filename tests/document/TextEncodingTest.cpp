// Character sets of project files: UTF-8 recognised strictly, anything else read as GBK.

#include "document/TextEncoding.h"

#include <gtest/gtest.h>

namespace {

TEST(IsValidUtf8, AcceptsWellFormedTextOnly)
{
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"plain ASCII\r\n", true},
        {"像素 é 😀", true},
        {"\xC0\x80", false}, // overlong NUL
        {"\xE0\x80\xAF", false}, // overlong '/'
        {"\xED\xA0\x80", false}, // a surrogate
        {"\xF4\x90\x80\x80", false}, // past U+10FFFF
        {"\xE5\x83", false}, // cut off
        {"\x80", false}, // a lone continuation byte
        {"\xCF\xF1\xCB\xD8", false}, // "像素" in GBK
        {std::string("a\0b", 3), true},
    };
    for (const auto& [bytes, valid] : cases)
        EXPECT_EQ(document::IsValidUtf8(bytes), valid) << testing::PrintToString(bytes);
}

TEST(DecodeProjectText, Utf8AsItStandsOtherwiseGbk)
{
    EXPECT_EQ(document::DecodeProjectText("[A]\r\nk=像素\r\n"), "[A]\r\nk=像素\r\n");
    EXPECT_EQ(document::DecodeProjectText("\xEF\xBB\xBF[A]"), "[A]"); // byte-order mark dropped
    EXPECT_EQ(document::DecodeProjectText("k=1024 x 768 \xCF\xF1\xCB\xD8\r\n"),
              "k=1024 x 768 像素\r\n");
    // A GBK character whose second byte is '\' stays one character.
    EXPECT_EQ(document::DecodeProjectText("C:\\\x81\x5C\\x"), "C:\\乗\\x");
}

TEST(DecodeProjectText, BytesThatAreNotGbkBecomeReplacementCharacters)
{
    EXPECT_EQ(document::GbkToUtf8("a\xFF"
                                  "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(document::GbkToUtf8("\xCF\xF1\xCB"), "像\xEF\xBF\xBD"); // a lead byte cut off
    EXPECT_EQ(document::GbkToUtf8(std::string("\xCF\xF1\0\xCB\xD8", 5)), std::string("像\0素", 7));
    EXPECT_TRUE(document::IsValidUtf8(document::GbkToUtf8(std::string(300, '\xFF'))));
}

} // namespace
