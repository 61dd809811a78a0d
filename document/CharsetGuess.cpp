#include "CharsetGuess.h"

#include "TextEncoding.h"

#include <cstdint>

namespace document {
namespace {

enum class Script { None, Latin, Greek, Cyrillic, Hebrew, Arabic };

// The alphabet of a letter that names of photos and music are written in, or None for
// anything else: signs, phonetic letters, historic and rare letters. Only code points below
// U+0800 are asked about.
Script scriptOf(char32_t c)
{
    if ((c >= 0xC0 && c <= 0x17F && c != 0xD7 && c != 0xF7) || c == 0x1A0 || c == 0x1A1
        || c == 0x1AF || c == 0x1B0 || (c >= 0x218 && c <= 0x21B))
        return Script::Latin; // Western and Central European, Romanian, Vietnamese
    if (c == 0x386 || (c >= 0x388 && c <= 0x38A) || c == 0x38C || (c >= 0x38E && c <= 0x3CE))
        return c == 0x3A2 ? Script::None : Script::Greek;
    if ((c >= 0x400 && c <= 0x45F) || c == 0x490 || c == 0x491)
        return Script::Cyrillic;
    if (c >= 0x5D0 && c <= 0x5EA)
        return Script::Hebrew;
    if (c >= 0x620 && c <= 0x64A)
        return Script::Arabic;
    return Script::None;
}

bool isCombiningMark(char32_t c)
{
    return c >= 0x300 && c <= 0x36F;
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether a run of two-byte UTF-8 sequences reads as (part of) a word: letters of one
// alphabet, each accent mark after a letter. afterLetter: an ASCII letter stands before it.
bool readsAsUtf8Word(std::string_view run, bool afterLetter)
{
    Script script = Script::None;
    for (size_t i = 0; i + 1 < run.size(); i += 2) {
        const char32_t c = char32_t(uint8_t(run[i]) & 0x1F) << 6 | (uint8_t(run[i + 1]) & 0x3F);
        if (isCombiningMark(c)) {
            if (!afterLetter)
                return false;
            continue;
        }
        const Script s = scriptOf(c);
        if (s == Script::None || (script != Script::None && s != script))
            return false;
        script = s;
        afterLetter = true;
    }
    return true;
}

// Whether the same run reads as characters of GB2312, the common core of GBK (hanzi and
// the signs of Chinese text). Each pair's lead byte, C2 to DF, is in the hanzi rows; the
// trail byte must be A1 to FE, and D7 FA to D7 FE are unassigned.
bool readsAsGb2312(std::string_view run)
{
    for (size_t i = 0; i + 1 < run.size(); i += 2) {
        const uint8_t lead = uint8_t(run[i]), trail = uint8_t(run[i + 1]);
        if (trail < 0xA1 || (lead == 0xD7 && trail >= 0xFA))
            return false;
    }
    return true;
}

} // namespace

void CharsetGuess::Add(std::string_view bytes)
{
    if (!validUtf8_ || wideUtf8_)
        return; // decided
    if (!IsValidUtf8(bytes)) {
        validUtf8_ = false;
        return;
    }
    size_t i = 0;
    while (i < bytes.size() && !wideUtf8_) {
        if (uint8_t(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < bytes.size() && uint8_t(bytes[end]) >= 0x80)
            ++end;
        const bool afterLetter = i > 0 && isAsciiLetter(bytes[i - 1]);
        const std::string_view run = bytes.substr(i, end - i);
        noteWideSequence(run);
        if (!wideUtf8_) {
            if (readsAsUtf8Word(run, afterLetter))
                ++utf8Runs_;
            else if (readsAsGb2312(run))
                ++gbkRuns_;
        }
        i = end;
    }
}

// Notes a sequence of three or four bytes: Chinese, Japanese, fullwidth signs or curly
// quotes in UTF-8. GBK text forms one only where a character's trail byte happens to be a
// UTF-8 lead byte and the next two bytes continue it.
void CharsetGuess::noteWideSequence(std::string_view run)
{
    for (size_t k = 0; k < run.size();) {
        const uint8_t lead = uint8_t(run[k]);
        if (lead >= 0xE0) {
            wideUtf8_ = true;
            return;
        }
        k += 2;
    }
}

Charset CharsetGuess::Verdict() const
{
    if (!validUtf8_)
        return Charset::Gbk;
    if (wideUtf8_)
        return Charset::Utf8;
    return gbkRuns_ > utf8Runs_ ? Charset::Gbk : Charset::Utf8;
}

Charset GuessCharset(std::string_view bytes)
{
    CharsetGuess guess;
    guess.Add(bytes);
    return guess.Verdict();
}

} // namespace document
