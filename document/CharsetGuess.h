#pragma once

// Which character set a text of unknown origin is in: UTF-8 (this program) or GBK (the
// Windows program). Text that is not valid UTF-8 is GBK. Valid UTF-8 is GBK only when it
// reads as plausible Chinese in GBK and as nonsense in UTF-8: GBK bytes line up as UTF-8
// only as two-byte sequences, whose UTF-8 reading jumps between alphabets, phonetic signs
// and punctuation ("山水" reads "ɽˮ"), while UTF-8 text is words of one alphabet or, for
// Chinese, three-byte sequences that GBK text hardly ever forms.

#include <cstddef>
#include <string_view>

namespace document {

enum class Charset { Utf8, Gbk };

class CharsetGuess {
public:
    // Adds the bytes of one or more whole lines (a character never spans two calls).
    void Add(std::string_view bytes);

    // Whether every text added is valid UTF-8.
    bool ValidUtf8() const { return validUtf8_; }

    // The character set the texts added so far read best in; UTF-8 when they read the same
    // in both (plain ASCII) or as well in either.
    Charset Verdict() const;

private:
    void noteWideSequence(std::string_view run);

    bool validUtf8_ = true;
    bool wideUtf8_ = false; // a UTF-8 sequence of three or four bytes was seen
    size_t utf8Runs_ = 0; // runs of non-ASCII characters that read as words in UTF-8
    size_t gbkRuns_ = 0; // runs that read only as GB2312 characters
};

Charset GuessCharset(std::string_view bytes);

} // namespace document
