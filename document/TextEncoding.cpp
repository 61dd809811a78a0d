/*
 * Checks UTF-8 by hand and converts GBK to UTF-8 with iconv. utf8SequenceLength validates one
 * sequence's lead and continuation bytes, and IsValidUtf8 walks the text with it. TextDecoder owns
 * one GBK converter (Gbk over an RAII IconvHandle) created once and reused for each text;
 * ASCII-only text is passed through without conversion. GbkToUtf8 builds a fresh decoder per call.
 * DecodeProjectText picks UTF-8 for a text with a byte-order mark, otherwise follows GuessCharset,
 * falling back to GBK.
 */
#include "TextEncoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

#include <iconv.h>

namespace document {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// The length of the UTF-8 sequence at bytes[i], or 0 when it is malformed.
size_t utf8SequenceLength(std::string_view bytes, size_t i)
{
    // Bytes are read as uint8_t because char may be signed, which would make the range tests fail.
    const auto at = [&](size_t k) { return uint8_t(bytes[k]); };
    const uint8_t b0 = at(i);
    if (b0 < 0x80)
        return 1;
    size_t length;
    // Narrowing the second byte's range refuses forms the lead byte alone cannot catch. Example:
    // ED A0 80 would encode the surrogate U+D800, and its second byte A0 is above 9F.
    uint8_t low = 0x80, high = 0xBF; // allowed range of the second byte
    // C0 and C1 could only start overlong 2-byte forms, and 80 to BF or F5 and up never start a
    // sequence, so all of these reach the final else.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0)
            low = 0xA0; // overlong
        if (b0 == 0xED)
            high = 0x9F; // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0)
            low = 0x90; // overlong
        if (b0 == 0xF4)
            high = 0x8F; // past U+10FFFF
    } else {
        return 0;
    }
    // The length test comes first so that a sequence cut off at the end of the text returns 0
    // before any byte past the end is read.
    if (i + length > bytes.size() || at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (size_t k = 2; k < length; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF)
            return 0;
    return length;
}

// Opens the iconv converter and throws when iconv_open returns (iconv_t)-1. Copying is deleted so
// that iconv_close runs once per handle.
struct IconvHandle {
    iconv_t cd;
    IconvHandle(const char* to, const char* from)
        : cd(iconv_open(to, from))
    {
        if (cd == iconv_t(-1))
            throw std::runtime_error(std::string("the character set ") + from
                                     + " is not available for reading project files");
    }
    ~IconvHandle() { iconv_close(cd); }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
};

} // namespace

// Returns true for an empty text.
bool IsValidUtf8(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        // Runs of ASCII are the common case; skip them a byte at a time without the decoder.
        if (uint8_t(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const size_t length = utf8SequenceLength(bytes, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// Opens a new converter on every call; TextDecoder reuses one across many texts.
std::string GbkToUtf8(std::string_view bytes)
{
    return TextDecoder(Charset::Gbk).ToUtf8(bytes);
}

struct TextDecoder::Gbk {
    IconvHandle cd{"UTF-8", "GBK"};

    std::string decode(std::string_view bytes)
    {
        // iconv with a null input resets the converter, so no state from an earlier text carries
        // over.
        iconv(cd.cd, nullptr, nullptr, nullptr, nullptr); // a fresh start for each text
        std::string out;
        // A 2-byte GBK character usually becomes 3 UTF-8 bytes, hence the 1.5 times size estimate.
        out.reserve(bytes.size() + bytes.size() / 2);
        char buffer[4096];
        // iconv's POSIX signature takes char**.
        char* in = const_cast<char*>(bytes.data());
        size_t inLeft = bytes.size();
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t rc = iconv(cd.cd, &in, &inLeft, &outPtr, &outLeft);
            // errno is captured before the append so that nothing in between can change it.
            const int error = rc == size_t(-1) ? errno : 0;
            // The bytes converted before a failure are kept even when iconv returns an error.
            out.append(buffer, size_t(outPtr - buffer));
            // Each bad byte becomes one U+FFFD and conversion resumes after it. Example: a lone
            // trailing lead byte gives EINVAL, is replaced, and inLeft reaches 0. E2BIG only means
            // the buffer is full, so the loop goes on with an empty buffer.
            if (error == EILSEQ || error == EINVAL) {
                // A byte that starts no GBK character, or a lead byte cut off at the end.
                out += kReplacement;
                ++in;
                --inLeft;
            } else if (error != 0 && error != E2BIG) {
                throw std::runtime_error("cannot decode GBK text");
            }
        }
        return out;
    }
};

// Only GBK gets a converter; for other sets gbk_ stays null and ToUtf8 returns the bytes
// unchanged.
TextDecoder::TextDecoder(Charset charset)
    : gbk_(charset == Charset::Gbk ? std::make_unique<Gbk>() : nullptr)
{
}

TextDecoder::~TextDecoder() = default;

std::string TextDecoder::ToUtf8(std::string_view bytes)
{
    // Text that is ASCII only is the same in both sets and skips iconv.
    if (!gbk_ || std::all_of(bytes.begin(), bytes.end(), [](char c) { return uint8_t(c) < 0x80; }))
        return std::string(bytes);
    return gbk_->decode(bytes);
}

std::string DecodeProjectText(std::string bytes)
{
    // With a byte-order mark the rest is taken as UTF-8 without checking or guessing.
    if (std::string_view(bytes).substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        bytes.erase(0, kByteOrderMark.size());
        return bytes;
    }
    if (GuessCharset(bytes) == Charset::Utf8)
        return bytes;
    return GbkToUtf8(bytes);
}

} // namespace document
