// An XML document's text in the encodings a file may come in, for the
// tests of the XML readers. The text is given in UTF-8 with the placeholder
// "ENCODING" where its declaration names the encoding; glibc's iconv makes
// the bytes. The forms:
//   kUtf8, kCp1252 ("ISO-8859-1"), kUtf16Le and kUtf16Be (with a
//   byte-order mark), kUtf16LeUnmarked (none: "<?" in UTF-16 tells it),
//   kUtf7 (the declaration as it is, the rest in UTF-7, where '=' and '<'
//   are base 64), kEbcdic (IBM1140, the whole text).
#pragma once

#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <string_view>

namespace encodedxml {

enum Form { kUtf8, kCp1252, kUtf16Le, kUtf16Be, kUtf16LeUnmarked, kUtf7, kEbcdic };

// The name a document of that form declares.
inline const char* DeclaredName(Form form) {
    switch (form) {
        case kUtf8: return "UTF-8";
        case kCp1252: return "ISO-8859-1";
        case kUtf16Le:
        case kUtf16Be:
        case kUtf16LeUnmarked: return "UTF-16";
        case kUtf7: return "UTF-7";
        case kEbcdic: return "IBM1140";
    }
    return "";
}

inline std::string Iconv(std::string_view utf8, const char* to) {
    iconv_t cd = iconv_open(to, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("no iconv for ") + to);
    std::string out(utf8.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* at = out.data();
    size_t outLeft = out.size();
    const size_t done = iconv(cd, &in, &inLeft, &at, &outLeft);
    const size_t flushed = done == static_cast<size_t>(-1) ? done : iconv(cd, nullptr, nullptr, &at, &outLeft);
    iconv_close(cd);
    if (flushed == static_cast<size_t>(-1)) throw std::runtime_error(std::string("iconv to ") + to + " failed");
    out.resize(out.size() - outLeft);
    return out;
}

// The bytes of the document text (UTF-8, "ENCODING" in its declaration).
inline std::string Encode(std::string text, Form form) {
    const size_t name = text.find("ENCODING");
    if (name == std::string::npos) throw std::runtime_error("no ENCODING in the declaration");
    text.replace(name, 8, DeclaredName(form));
    switch (form) {
        case kUtf8: return text;
        case kCp1252: return Iconv(text, "CP1252");
        case kUtf16Le: return "\xFF\xFE" + Iconv(text, "UTF-16LE");
        case kUtf16Be: return "\xFE\xFF" + Iconv(text, "UTF-16BE");
        case kUtf16LeUnmarked: return Iconv(text, "UTF-16LE");
        case kUtf7: {
            const size_t end = text.find("?>") + 2;
            return text.substr(0, end) + Iconv(std::string_view(text).substr(end), "UTF-7");
        }
        case kEbcdic: return Iconv(text, "IBM1140");
    }
    return text;
}

// The attributes a0='=' a1='=' ... of a start tag, count of them.
inline std::string ManyAttributes(size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += " a" + std::to_string(i) + "='='";
    return out;
}

}  // namespace encodedxml
