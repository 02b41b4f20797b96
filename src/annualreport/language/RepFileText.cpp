/*
 * Turns document texts into file texts and back, with the 0x01 mark shielding characters that the
 * forms would misread. The scans that read file texts step over a mark together with the byte
 * after it, so a marked byte can't start a line-break word or a caret pair. Joining and splitting
 * work on texts already in file form and leave the marks in place: texts are converted before a
 * join, and the halves of a split still have to be converted back.
 */
#include "annualreport/language/RepFileText.h"

#include <cstring>
#include <string>
#include <string_view>

CString MarkFileText(const CString& text) {
    if (text.Find(kRepFileMark) < 0) return text;
    std::string out;
    for (const char c : text.view()) {
        if (c == kRepFileMark) out += kRepFileMark;
        out += c;
    }
    return CString(out);
}

CString UnmarkFileText(const CString& marked) {
    if (marked.Find(kRepFileMark) < 0) return marked;
    std::string out;
    const std::string_view in = marked.view();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == kRepFileMark) {
            // A mark as the last byte has nothing to shield and is dropped.
            if (++i >= in.size()) break;
        }
        out += in[i];
    }
    return CString(out);
}

CString LineBreaksToFileText(const CString& text, const char* word, const char* other) {
    const std::string_view in = text.view();
    const std::string_view form(word);
    const std::string_view otherForm(other ? other : "");
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        // A lone CR or LF is no line break here and is copied as it is.
        if (in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n') {
            out += form;
            ++i;
            continue;
        }
        // The text's own word stands for itself.
        if (in[i] == kRepFileMark || in.substr(i, form.size()) == form ||
            (!otherForm.empty() && in.substr(i, otherForm.size()) == otherForm))
            out += kRepFileMark;
        out += in[i];
    }
    return CString(out);
}

CString FileTextToLineBreaks(const CString& marked, const char* word, const char* other) {
    const std::string_view in = marked.view();
    const std::string_view form(word);
    const std::string_view otherForm(other ? other : "");
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        // The byte after a mark is copied untested: 0x01 before "@NyRad" gives back "@NyRad",
        // since the scan goes on at the N.
        if (in[i] == kRepFileMark) {
            if (i + 1 < in.size()) out += in[i + 1];
            i += 2;
        } else if (in.substr(i, form.size()) == form) {
            out += "\r\n";
            i += form.size();
        } else if (!otherForm.empty() && in.substr(i, otherForm.size()) == otherForm) {
            out += "\r\n";
            i += otherForm.size();
        } else {
            out += in[i++];
        }
    }
    return CString(out);
}

namespace {

// The position of the first unmarked "^^"; npos when none.
size_t RepFileCaretPosition(std::string_view in) {
    for (size_t i = 0; i + 1 < in.size(); ++i) {
        if (in[i] == kRepFileMark) {
            ++i;
            continue;
        }
        if (in[i] == '^' && in[i + 1] == '^') return i;
    }
    return std::string_view::npos;
}

// Existing mark pairs are copied whole. Marking the caret in 0x01 ^ again would give 0x01 0x01 ^,
// which reads as a literal 0x01 and a bare caret.
CString RepFileMarkCarets(const CString& marked) {
    std::string out;
    const std::string_view in = marked.view();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == kRepFileMark) {
            out += in[i];
            if (++i < in.size()) out += in[i];
            continue;
        }
        if (in[i] == '^') out += kRepFileMark;
        out += in[i];
    }
    return CString(out);
}

CString RepFileJoin(const CString& first, const CString& second) {
    return second.IsEmpty() ? first : first + "^^" + second;
}

}  // namespace

CString JoinFileCaretText(const CString& first, const CString& second) {
    const CString joined = RepFileJoin(first, second);
    CString a;
    CString b;
    // A trial split decides. For "a^" and "b" the join "a^^^b" splits into "a" and "^b", so the
    // carets get marked, and the split then finds the pair after the marked one.
    SplitFileCaretText(joined, a, b);
    if (a == first && b == second) return joined;
    return RepFileJoin(RepFileMarkCarets(first), RepFileMarkCarets(second));
}

void SplitFileCaretText(const CString& marked, CString& first, CString& second) {
    const std::string_view in = marked.view();
    const size_t caret = RepFileCaretPosition(in);
    if (caret == std::string_view::npos) {
        first = marked;
        second.Empty();
        return;
    }
    // Must not be the same object as marked, which is still read for the second half.
    first = CString(std::string(in.substr(0, caret)));
    second = CString(std::string(in.substr(caret + 2)));
}
