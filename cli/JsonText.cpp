/*
 * Turns a byte string into a quoted JSON string literal, escaping it one byte at a time.
 */
#include "JsonText.h"

#include <cstdint>
#include <cstdio>

namespace cli {

std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // The uint8_t cast keeps bytes of 0x80 and above out of this branch even where char is
            // signed, so UTF-8 bytes are copied unchanged.
            if (uint8_t(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

} // namespace cli
