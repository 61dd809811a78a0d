#pragma once

// Character sets of project files. Texts are UTF-8 inside the program and in the files it
// writes; project files written by the Windows program are GBK and are read as such.

#include "CharsetGuess.h"

#include <memory>
#include <string>
#include <string_view>

namespace document {

// Whether bytes is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// A whole INI text as UTF-8: with a leading byte-order mark UTF-8 (the mark dropped),
// otherwise in the character set GuessCharset finds, GBK with U+FFFD for each byte that is
// not GBK.
std::string DecodeProjectText(std::string bytes);

// GBK bytes as UTF-8, with U+FFFD for each byte that does not start a GBK character.
std::string GbkToUtf8(std::string_view bytes);

// Decodes many texts of one character set with one converter.
class TextDecoder {
public:
    explicit TextDecoder(Charset charset);
    ~TextDecoder();
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;

    // The text as UTF-8: UTF-8 bytes as they stand, GBK decoded (plain ASCII is the same in
    // both and is not decoded).
    std::string ToUtf8(std::string_view bytes);

private:
    struct Gbk;
    std::unique_ptr<Gbk> gbk_; // only for GBK texts
};

} // namespace document
