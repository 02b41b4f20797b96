#include "foundation/xml/XmlEscape.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/CharCase.h"
#include "platform/CodePage.h"

namespace {

// What each byte is written as, for either choice of numericCharRefs: itself,
// nothing (a control character cannot stand in XML) or a reference.
struct XmlEscapeTable {
    std::array<std::string, 256> replacement;
    std::array<bool, 256> asItIs{};
};

const XmlEscapeTable& XmlEscapeTableFor(bool numericCharRefs) {
    static const auto kTables = [] {
        std::array<XmlEscapeTable, 2> tables;
        for (int refs = 0; refs < 2; ++refs) {
            XmlEscapeTable& t = tables[static_cast<size_t>(refs)];
            for (int c = 0; c < 256; ++c) {
                std::string& r = t.replacement[static_cast<size_t>(c)];
                switch (c) {
                    case 9: r = "&#x9;"; break;
                    case 10: r = "&#xA;"; break;
                    case 13: r = "&#xD;"; break;
                    case '&': r = "&amp;"; break;
                    case '\'': r = "&#x27;"; break;
                    case '<': r = "&lt;"; break;
                    case '>': r = "&gt;"; break;
                    default:
                        if (c < 32) break;  // dropped
                        if (refs && c == 0x80) r = "&#x20AC;";
                        else if (refs && c == 0xA0) r = " ";
                        else if (refs && c > 0xA0) r = "&#" + std::to_string(c) + ";";
                        else t.asItIs[static_cast<size_t>(c)] = true;
                        break;
                }
            }
        }
        return tables;
    }();
    return kTables[numericCharRefs ? 1 : 0];
}

}  // namespace

void XmlEscapeAppend(std::string& out, const char* text, int length, bool escapeAllApostrophes, bool numericCharRefs) {
    if (!text) text = "";
    if (length < 0) length = static_cast<int>(std::strlen(text));
    // A NUL inside the given length ends the text earlier.
    const void* nul = std::memchr(text, '\0', static_cast<size_t>(length));
    if (nul) length = static_cast<int>(static_cast<const char*>(nul) - text);

    bool quoted = false;
    if (!escapeAllApostrophes && length >= 2 && text[0] == '\'' && text[length - 1] == '\'') {
        quoted = true;
        ++text;
        length -= 2;
    }

    // The length first, then every byte written in its place: a text of
    // markup (a whole document sent as a value) is mostly references.
    const XmlEscapeTable& table = XmlEscapeTableFor(numericCharRefs);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t total = quoted ? 2 : 0;
    for (int i = 0; i < length; ++i)
        total += table.asItIs[bytes[i]] ? 1 : table.replacement[bytes[i]].size();
    const size_t at = out.size();
    // Room for what usually follows a value (its end tag), so that the
    // next small piece does not move the whole text again.
    if (out.capacity() < at + total) out.reserve(at + total + 8192);
    out.resize(at + total);
    char* w = out.data() + at;
    if (quoted) *w++ = '\'';
    for (int i = 0; i < length; ++i) {
        const unsigned char c = bytes[i];
        if (table.asItIs[c]) {
            *w++ = static_cast<char>(c);
        } else {
            const std::string& r = table.replacement[c];
            std::memcpy(w, r.data(), r.size());
            w += r.size();
        }
    }
    if (quoted) *w++ = '\'';
}

void XmlEscape(CString& out, const char* text, int length, bool escapeAllApostrophes, bool numericCharRefs) {
    std::string r;
    XmlEscapeAppend(r, text, length, escapeAllApostrophes, numericCharRefs);
    out = CString(std::move(r));
}

// Where the ASCII word `word` first stands in `text` from `start` on, without
// regard to case as FindString compares (every byte through
// cp1252::ToUpper); npos when nowhere. The reader looks for its marks in
// every text it loads, and the texts of the mapping exchange are full of
// the marks' letters (the x of every "&#xD;"): a byte of the word that has
// no other case (the colon of "xsi:nil") is looked for with memchr, and a
// word of letters alone moves on as far as the byte under its last place
// allows (Horspool), instead of stopping at every first letter.
size_t XmlFindNoCase(std::string_view text, std::string_view word, size_t start) {
    static const auto kUpper = [] {
        std::array<char, 256> upper{};
        for (int c = 0; c < 256; ++c) upper[static_cast<size_t>(c)] = cp1252::ToUpper(static_cast<char>(c));
        return upper;
    }();
    auto up = [](char c) { return kUpper[static_cast<unsigned char>(c)]; };
    if (word.empty() || start >= text.size() || word.size() > text.size() - start) return std::string_view::npos;
    const size_t m = word.size();
    auto matchesAt = [&](size_t at) {
        for (size_t i = 0; i < m; ++i)
            if (up(text[at + i]) != up(word[i])) return false;
        return true;
    };
    // The bytes that stand for each byte of the word.
    auto casesOf = [&](char w) {
        int count = 0;
        for (int c = 0; c < 256; ++c)
            if (up(static_cast<char>(c)) == up(w)) ++count;
        return count;
    };
    const size_t lastPlace = text.size() - m;  // the last place the word can begin
    for (size_t anchor = 0; anchor < m; ++anchor) {
        if (casesOf(word[anchor]) != 1) continue;
        const char* const begin = text.data();
        size_t from = start + anchor;
        while (from <= lastPlace + anchor) {
            const void* hit = std::memchr(begin + from, word[anchor], lastPlace + anchor + 1 - from);
            if (!hit) return std::string_view::npos;
            const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - begin) - anchor;
            if (matchesAt(at)) return at;
            from = at + anchor + 1;
        }
        return std::string_view::npos;
    }
    std::array<size_t, 256> shift;
    shift.fill(m);
    for (size_t i = 0; i + 1 < m; ++i)
        for (int c = 0; c < 256; ++c)
            if (up(static_cast<char>(c)) == up(word[i])) shift[static_cast<size_t>(c)] = m - 1 - i;
    for (size_t at = start; at <= lastPlace; at += shift[static_cast<unsigned char>(text[at + m - 1])])
        if (matchesAt(at)) return at;
    return std::string_view::npos;
}

namespace {

// Control-character rule of the unescaper: line feed stays, tab becomes a
// blank, other characters below 32 and 127 are dropped.
void Put(char*& w, unsigned char c) {
    if (c == 9) c = ' ';
    else if (c == 127 || (c < 32 && c != 10)) return;
    *w++ = static_cast<char>(c);
}

bool StartsWithNoCase(const char* p, const char* word) {
    for (; *word; ++p, ++word)
        if (!*p || cp1252::ToUpper(*p) != cp1252::ToUpper(*word)) return false;
    return true;
}

}  // namespace

int XmlUnescape(char* text) {
    if (!text) return 0;
    const char* r = text;
    char* w = text;
    while (*r) {
        if (r[0] == '&' && r[1] == '#') {
            r += 2;
            int base = 10;
            if (*r == 'x' || *r == 'X') {
                base = 16;
                ++r;
            }
            uint32_t value = 0;
            bool overflow = false;
            while (*r && *r != ';') {
                const char c = cp1252::ToUpper(*r++);
                int digit = -1;
                if (c >= '0' && c <= '9') digit = c - '0';
                else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
                if (digit < 0) continue;
                if (value > 0x10FFFF) overflow = true;
                else value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
            }
            if (*r == ';') ++r;
            if (overflow || value > 0x10FFFF) value = '?';
            unsigned char ch;
            if (value <= 0xFF) {
                ch = static_cast<unsigned char>(value);
            } else {
                const int b = codepage::UnicodeToCp1252(value);
                ch = static_cast<unsigned char>(b < 0 ? '?' : b);
            }
            Put(w, ch);
        } else if (r[0] == '&' && StartsWithNoCase(r, "&amp;")) {
            *w++ = '&';
            r += 5;
        } else if (r[0] == '&' && StartsWithNoCase(r, "&gt;")) {
            *w++ = '>';
            r += 4;
        } else if (r[0] == '&' && StartsWithNoCase(r, "&lt;")) {
            *w++ = '<';
            r += 4;
        } else {
            Put(w, static_cast<unsigned char>(*r++));
        }
    }
    *w = '\0';
    return static_cast<int>(w - text);
}

void XmlUnescape(CString& text) {
    char* buffer = text.GetBuffer(text.GetLength());
    const int length = XmlUnescape(buffer);
    text.ReleaseBuffer(length);
}

namespace {

void AppendHtmlText(CString& out, const char* p, size_t n, bool attribute) {
    for (size_t i = 0; i < n; ++i) {
        switch (p[i]) {
            case '&': out += "&amp;"; break;
            case '\'': out += "&#x27;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"':
                if (attribute) out += "&quot;";
                else out += '"';
                break;
            default: out += p[i]; break;
        }
    }
}

bool IsAllowedLink(const char* p, size_t n) {
    const std::string address(p, n);
    for (const char* scheme : {"http://", "https://", "mailto:", "file:"}) {
        if (address.size() > std::strlen(scheme) && StartsWithNoCase(address.c_str(), scheme)) return true;
    }
    return false;
}

}  // namespace

void TextToHtml(const char*& cursor, CString& out, int depth) {
    if (!cursor) return;
    // The closing texts of the runs opened at this call; one "@n" closes
    // every open run, and so does the end of the text. Kept on a list rather
    // than the call stack, so deeply nested mark-up cannot exhaust it.
    std::vector<const char*> open;
    auto closeAll = [&] {
        while (!open.empty()) {
            out += open.back();
            open.pop_back();
        }
    };
    const char*& p = cursor;
    while (*p) {
        const char c = *p;
        if (c == '\r') {
            out += "<BR>";
            p += (p[1] == '\n') ? 2 : 1;
            continue;
        }
        if (c == '\n') {
            out += "<BR>";
            ++p;
            continue;
        }
        if (c != '@') {
            AppendHtmlText(out, p, 1, false);
            ++p;
            continue;
        }
        const char m = p[1];
        if (m == 'R') {
            out += "<BR>";
            p += 2;
        } else if (cp1252::IsDigit(m) && cp1252::IsDigit(p[2])) {
            p += 3;
        } else if (m == '@') {
            out += '@';
            p += 2;
        } else if (m == 'A') {
            out += "<FONT COLOR=\"#FF0000\">";
            open.push_back("<FONT COLOR=\"#000000\">");
            p += 2;
        } else if (m == 'f') {
            out += "<B>";
            open.push_back("</B>");
            p += 2;
        } else if (m == 'k') {
            out += "<I>";
            open.push_back("</I>");
            p += 2;
        } else if (m == 'n') {
            p += 2;
            closeAll();
            if (depth > 0) return;  // a nested call ends its run here
        } else if (m == 'h') {
            out += ' ';
            p += 2;
        } else if (m == 'v') {
            if (cp1252::IsDigit(p[2]) && cp1252::IsDigit(p[3])) {
                out += ' ';
                p += 4;
            } else {
                out += '@';
                ++p;
            }
        } else if (m == 'L') {
            const char* start = p + 2;
            const char* endMark = std::strstr(start, "@n");
            const char* titleMark = std::strstr(start, "@l");
            if (!endMark || (titleMark && titleMark > endMark)) {
                p = start;  // no complete link: the rest is ordinary text
                continue;
            }
            const char* addressEnd = titleMark ? titleMark : endMark;
            const char* title = titleMark ? titleMark + 2 : start;
            const char* titleEnd = titleMark ? endMark : addressEnd;
            const size_t addressLength = static_cast<size_t>(addressEnd - start);
            if (IsAllowedLink(start, addressLength)) {
                out += "<A HREF=\"";
                AppendHtmlText(out, start, addressLength, true);
                out += "\" target=\"_blank\">";
                AppendHtmlText(out, title, static_cast<size_t>(titleEnd - title), false);
                out += "</A>";
            } else {
                AppendHtmlText(out, title, static_cast<size_t>(titleEnd - title), false);
            }
            p = endMark + 2;
        } else {
            out += '@';
            ++p;  // the character behind is read again as ordinary text
        }
    }
    closeAll();
}
