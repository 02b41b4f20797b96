/*
 * Compiles wildcard patterns into match codes, matches or searches texts with them, and uses the
 * same search to detect and strip brace mark-up. CompileWildcard has to run first, since the
 * matcher reads codes and not patterns. WildcardFind tries WildcardMatchAt at one start position
 * after another, and HasMarkup repeats WildcardFind behind each brace that did not lead to a known
 * code.
 */
#include "foundation/format/Wildcard.h"

#include <cstring>

#include "foundation/format/TextUtil.h"
#include "platform/CharCase.h"

namespace {

bool SameChar(char a, char b, bool exactCase) { return exactCase ? a == b : cp1252::ToUpper(a) == cp1252::ToUpper(b); }

bool IsLiteral(char code) { return code != '\0' && code != kWildcardAnyRun && code != kWildcardAnyChar; }

// The first index from `from` on whose character equals ch; -1 at the end.
int FindChar(const char* text, int from, char ch, bool exactCase) {
    for (int i = from; text[i]; ++i) {
        if (SameChar(text[i], ch, exactCase)) return i;
    }
    return -1;
}

}  // namespace

CString CompileWildcard(const char* pattern) {
    CString codes;
    if (!pattern) return codes;
    for (const char* p = pattern; *p;) {
        if (*p == '*') {
            int anyChars = 0;
            // The any-character codes go before the any-run, so "*?b" becomes any-char, any-run,
            // 'b'. The matcher needs this order: it searches for the code after an any-run as a
            // literal.
            for (++p; *p == '*' || *p == '?'; ++p) {
                if (*p == '?') ++anyChars;
            }
            for (int i = 0; i < anyChars; ++i) codes += kWildcardAnyChar;
            codes += kWildcardAnyRun;
        } else if (*p == '?') {
            codes += kWildcardAnyChar;
            ++p;
        } else if (*p == '\\') {
            // A lone backslash at the end of the pattern is dropped.
            if (!p[1]) break;
            codes += p[1];
            p += 2;
        } else {
            codes += *p++;
        }
    }
    return codes;
}

bool WildcardMatchAt(const char* text, const char* codes, bool whole, int& end, bool exactCase) {
    if (!text || !codes) return false;
    int t = 0;
    int c = 0;
    int backtrackText = -1;  // text position of the literal after the last any-run
    int backtrackCode = -1;  // that literal's place in the codes
    for (;;) {
        const char code = codes[c];
        bool mismatch = false;
        if (code == '\0') {
            if (!whole || text[t] == '\0') {
                // t is one past the last matched character, so a match of nothing gives -1.
                end = t - 1;
                return true;
            }
            mismatch = true;
        } else if (code == kWildcardAnyRun) {
            const char next = codes[c + 1];
            if (next == '\0') {
                end = static_cast<int>(std::strlen(text)) - 1;
                return true;
            }
            const int found = FindChar(text, t, next, exactCase);
            if (found < 0) return false;
            // Only the latest any-run is remembered; a later one replaces the earlier retry point.
            backtrackText = found;
            backtrackCode = c + 1;
            t = found;
            c = c + 1;
        } else if (code == kWildcardAnyChar) {
            if (text[t] == '\0') {
                mismatch = true;
            } else {
                ++t;
                ++c;
            }
        } else if (text[t] != '\0' && SameChar(text[t], code, exactCase)) {
            ++t;
            ++c;
        } else {
            mismatch = true;
        }
        if (mismatch) {
            if (backtrackCode < 0) return false;
            // Retries from the next place where the literal after the any-run occurs. With "*ac"
            // on "abac" the first 'a' fails at 'b', the search goes on to index 2 and the match
            // ends at 3. The retry point only moves forward, so the loop ends.
            const int found = FindChar(text, backtrackText + 1, codes[backtrackCode], exactCase);
            if (found < 0) return false;
            backtrackText = found;
            t = found;
            c = backtrackCode;
        }
    }
}

bool WildcardFind(const char* text, const char* codes, int& start, int& end) {
    if (!text || !codes || !*text || !*codes) return false;
    for (int pos = 0; text[pos];) {
        if (IsLiteral(codes[0])) {
            // Jumps straight to the next possible start when the codes begin with a literal.
            pos = FindChar(text, pos, codes[0], false);
            if (pos < 0) return false;
        }
        int matchEnd;
        if (WildcardMatchAt(text + pos, codes, false, matchEnd, false)) {
            start = pos;
            end = pos + matchEnd;
            return true;
        }
        ++pos;
    }
    return false;
}

bool HasMarkup(const char* text) {
    static const CString codes = CompileWildcard("{*:");
    if (!text) return false;
    for (int pos = 0; text[pos];) {
        int start, end;
        if (!WildcardFind(text + pos, codes, start, end)) return false;
        const char code = text[pos + start + 1];
        // strchr also finds the terminating NUL, hence the separate test for it.
        if (code != '\0' && std::strchr("BFHLPUbcfiqu", code)) return true;
        // Goes on just behind this brace, so a brace further inside the match is still examined.
        pos += start + 1;
    }
    return false;
}

void StripMarkup(CString& text) {
    // Without this test a text with ordinary braces would lose them too.
    if (!HasMarkup(text)) return;
    text = ReplacePattern(text, "{*:", "");
    text = ReplacePattern(text, "}", "");
}
