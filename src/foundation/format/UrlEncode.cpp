/*
 * Converts the text to UTF-8 first and escapes byte by byte, so one cp1252 character can become
 * several escapes.
 */
#include "foundation/format/UrlEncode.h"

#include <string>

#include "platform/CodePage.h"

CString UrlEncode(const CString& text) {
    static const char kHex[] = "0123456789ABCDEF";
    // Web servers read a query as UTF-8; the program's texts are cp1252.
    const std::string utf8 = codepage::Cp1252ToUtf8(text.view());
    std::string out;
    // An escaped byte takes three characters, the worst case, so the appends below never
    // reallocate.
    out.reserve(utf8.size() * 3);
    for (const unsigned char c : utf8) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return CString(std::move(out));
}
