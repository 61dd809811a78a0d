// The character-set guess for project files without a mark: real GBK texts of the Windows
// program, some of whose bytes happen to be valid UTF-8, against real UTF-8 texts in the
// alphabets file names are written in.

#include "document/CharsetGuess.h"
#include "document/TextEncoding.h"

#include <gtest/gtest.h>

namespace {

using document::Charset;

struct Sample {
    const char* bytes;
    Charset charset;
    const char* text; // what the bytes say, in UTF-8
};

const Sample kSamples[] = {
    // GBK whose bytes are also valid UTF-8: "D:\ɽˮ\С·.jpg", "Сè.jpg", "/ͬѧ/үү.png".
    {"D:\\\xC9\xBD\xCB\xAE\\\xD0\xA1\xC2\xB7.jpg", Charset::Gbk, "D:\\山水\\小路.jpg"},
    {"\xD0\xA1\xC3\xA8.jpg", Charset::Gbk, "小猫.jpg"},
    {"/\xCD\xAC\xD1\xA7/\xD2\xAF\xD2\xAF.png", Charset::Gbk, "/同学/爷爷.png"},
    // GBK that is not valid UTF-8.
    {"C:\\\xCE\xD2\xB5\xC4\xD5\xD5\xC6\xAC\\\xBA\xA3\xB1\xDF \xC8\xD5\xC2\xE4.jpg", Charset::Gbk,
     "C:\\我的照片\\海边 日落.jpg"},
    {"1024 x 768 \xCF\xF1\xCB\xD8", Charset::Gbk, "1024 x 768 像素"},
    {"\xB4\xBA\xCC\xEC.mp3", Charset::Gbk, "春天.mp3"},
    // UTF-8: Chinese, and words of one alphabet, whose bytes read as GB2312 hanzi too
    // ("é" is the GBK character 铆).
    {"/照片/海边 日落.jpg", Charset::Utf8, "/照片/海边 日落.jpg"},
    {"1024 x 768 像素", Charset::Utf8, "1024 x 768 像素"},
    {"/home/josé/été.jpg", Charset::Utf8, "/home/josé/été.jpg"},
    {"/music/crème brûlée.mp3", Charset::Utf8, "/music/crème brûlée.mp3"},
    {"/p/Dvořák Łódź.jpg", Charset::Utf8, "/p/Dvořák Łódź.jpg"},
    {"/фото/лето.jpg", Charset::Utf8, "/фото/лето.jpg"},
    {"/Україна/ніч.png", Charset::Utf8, "/Україна/ніч.png"},
    {"/tmp/Ελλάδα.png", Charset::Utf8, "/tmp/Ελλάδα.png"},
    {"/p/שלום.jpg", Charset::Utf8, "/p/שלום.jpg"},
    {"/p/e\xCC\x81te.jpg", Charset::Utf8, "/p/e\xCC\x81te.jpg"}, // an accent as its own mark
    {"/p/“quoted”.jpg", Charset::Utf8, "/p/“quoted”.jpg"},
    {"plain ASCII\r\n", Charset::Utf8, "plain ASCII\r\n"},
    {"", Charset::Utf8, ""},
};

TEST(CharsetGuess, RealGbkAndUtf8TextsAreToldApart)
{
    for (const Sample& s : kSamples) {
        EXPECT_EQ(document::GuessCharset(s.bytes), s.charset) << s.text;
        EXPECT_EQ(document::DecodeProjectText(s.bytes), s.text) << s.text;
    }
}

TEST(CharsetGuess, TheWholeTextDecidesAndInvalidUtf8IsFinal)
{
    // One sure sign outweighs any number of words that read either way.
    document::CharsetGuess gbk;
    gbk.Add("Caption=/home/josé/café.jpg\r\n");
    gbk.Add("SubItem0=1024 x 768 \xCF\xF1\xCB\xD8\r\n"); // not UTF-8
    gbk.Add("Caption=/照片/海边.jpg\r\n");
    EXPECT_FALSE(gbk.ValidUtf8());
    EXPECT_EQ(gbk.Verdict(), Charset::Gbk);

    document::CharsetGuess utf8;
    utf8.Add("Caption=D:\\\xC9\xBD\xCB\xAE.jpg\r\n"); // reads as GBK
    utf8.Add("Caption=/照片/海边.jpg\r\n"); // three-byte sequences: UTF-8
    EXPECT_TRUE(utf8.ValidUtf8());
    EXPECT_EQ(utf8.Verdict(), Charset::Utf8);

    // Words that read as well either way do not outvote nonsense in UTF-8 on their own.
    document::CharsetGuess votes;
    votes.Add("Caption=D:\\\xC9\xBD\xCB\xAE\\\xD0\xA1\xC2\xB7.jpg\r\n"); // two runs for GBK
    votes.Add("Caption=/p/caf\xC3\xA9.jpg\r\n"); // one for UTF-8
    EXPECT_EQ(votes.Verdict(), Charset::Gbk);
    votes.Add("Caption=/p/\xC3\xA9t\xC3\xA9.jpg\r\n"); // two more
    EXPECT_EQ(votes.Verdict(), Charset::Utf8);
}

} // namespace
