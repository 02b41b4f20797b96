/*
 * Implements 8-bit text on top of one std::string, which owns the bytes. Positions and counts from
 * callers are brought into range first, so out-of-range arguments shorten the result or do nothing
 * instead of making std::string throw. Extraction and tokenizing return new texts, while trimming,
 * replacing and case changes work on the text itself. Case, blanks and ordering are left to the
 * cp1252 functions. Direct writes go through GetBuffer() and must be closed with ReleaseBuffer()
 * before the length is relied on again.
 */
#include "platform/CString.h"

#include <algorithm>
#include <cstring>

#include "platform/CharCase.h"

namespace {
// strchr also finds the terminator of the set, so a NUL character is ruled out beforehand;
// otherwise an embedded NUL would count as a member of any set. A null set has no members.
bool InSet(char ch, const char* set) { return set && ch != '\0' && std::strchr(set, ch) != nullptr; }
}  // namespace

CString::CString(const char* text, int length) {
    if (text && length > 0) m_s.assign(text, static_cast<size_t>(length));
}

CString::CString(char ch, int repeat) {
    if (repeat > 0) m_s.assign(static_cast<size_t>(repeat), ch);
}

// std::clamp needs its upper bound to be at least 0. Callers that pass GetLength() - first must
// therefore clamp first beforehand, as Mid() does.
int CString::ClampIndex(int index, int length) { return std::clamp(index, 0, length); }

char CString::GetAt(int index) const {
    if (index < 0 || index >= GetLength()) return '\0';
    return m_s[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch) {
    if (index >= 0 && index < GetLength()) m_s[static_cast<size_t>(index)] = ch;
}

// The text itself is lengthened, so GetLength() reports the enlarged size until ReleaseBuffer()
// cuts it back. For "abc", GetBuffer(10) gives length 10 with NULs from position 3;
// ReleaseBuffer() on the untouched buffer returns it to 3. The pointer is lost once the text
// reallocates.
char* CString::GetBuffer(int minLength) {
    if (minLength > GetLength()) {
        const size_t old = m_s.size();
        m_s.resize(static_cast<size_t>(minLength));
        std::fill(m_s.begin() + static_cast<std::ptrdiff_t>(old), m_s.end(), '\0');
    }
    return m_s.data();
}

char* CString::GetBufferSetLength(int length) {
    m_s.resize(static_cast<size_t>(length < 0 ? 0 : length));
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) {
        m_s.resize(std::strlen(m_s.c_str()));
    } else {
        // A given length can shorten the text but not extend it past what the buffer calls made
        // room for.
        m_s.resize(static_cast<size_t>(std::min(newLength, GetLength())));
    }
}

CString CString::Left(int count) const {
    count = ClampIndex(count, GetLength());
    return CString(m_s.substr(0, static_cast<size_t>(count)));
}

CString CString::Right(int count) const {
    count = ClampIndex(count, GetLength());
    return CString(m_s.substr(m_s.size() - static_cast<size_t>(count)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

// The order of the two clamps matters, since the room for count depends on the corrected first. On
// "abcde", Mid(3, 9) becomes first 3, count 2 and gives "de"; Mid(9, 2) becomes first 5, count 0
// and gives the empty text.
CString CString::Mid(int first, int count) const {
    first = ClampIndex(first, GetLength());
    count = ClampIndex(count, GetLength() - first);
    return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::SpanIncluding(const char* set) const {
    size_t n = 0;
    while (n < m_s.size() && InSet(m_s[n], set)) ++n;
    return CString(m_s.substr(0, n));
}

// A null set excludes nothing, so the whole text comes back, where SpanIncluding() would return
// the empty text.
CString CString::SpanExcluding(const char* set) const {
    size_t n = 0;
    while (n < m_s.size() && !InSet(m_s[n], set)) ++n;
    return CString(m_s.substr(0, n));
}

int CString::Find(char ch, int start) const {
    if (start < 0) start = 0;
    if (start >= GetLength()) return -1;
    const size_t pos = m_s.find(ch, static_cast<size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char* sub, int start) const {
    if (!sub) return -1;
    if (start < 0) start = 0;
    // Unlike the search for a character, a start equal to the length is let through, because an
    // empty sub matches there: Find("", 3) on "abc" answers 3.
    if (start > GetLength()) return -1;
    const size_t pos = m_s.find(sub, static_cast<size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const {
    const size_t pos = m_s.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const char* set) const {
    for (size_t i = 0; i < m_s.size(); ++i)
        if (InSet(m_s[i], set)) return static_cast<int>(i);
    return -1;
}

// The right end goes first, which leaves fewer bytes for TrimLeft() to shift down when it erases
// the front.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const char* set) { return TrimRight(set).TrimLeft(set); }

CString& CString::TrimLeft() {
    size_t n = 0;
    while (n < m_s.size() && cp1252::IsSpace(m_s[n])) ++n;
    m_s.erase(0, n);
    return *this;
}

CString& CString::TrimLeft(char ch) {
    size_t n = 0;
    while (n < m_s.size() && m_s[n] == ch) ++n;
    m_s.erase(0, n);
    return *this;
}

CString& CString::TrimLeft(const char* set) {
    size_t n = 0;
    while (n < m_s.size() && InSet(m_s[n], set)) ++n;
    m_s.erase(0, n);
    return *this;
}

CString& CString::TrimRight() {
    while (!m_s.empty() && cp1252::IsSpace(m_s.back())) m_s.pop_back();
    return *this;
}

CString& CString::TrimRight(char ch) {
    while (!m_s.empty() && m_s.back() == ch) m_s.pop_back();
    return *this;
}

CString& CString::TrimRight(const char* set) {
    while (!m_s.empty() && InSet(m_s.back(), set)) m_s.pop_back();
    return *this;
}

int CString::Replace(char oldCh, char newCh) {
    int count = 0;
    for (char& c : m_s)
        if (c == oldCh) { c = newCh; ++count; }
    return count;
}

int CString::Replace(const char* oldText, const char* newText) {
    // An empty search text would be found at the same position again and again, and the loop below
    // would not end.
    if (!oldText || !*oldText) return 0;
    const std::string from(oldText);
    const std::string to(newText ? newText : "");
    int count = 0;
    std::string out;
    size_t pos = 0;
    for (;;) {
        const size_t hit = m_s.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(m_s, pos, hit - pos);
        out += to;
        // The search resumes behind the match in the old text, so inserted text is not searched
        // again and matches do not overlap. Replacing "aa" by "b" in "aaa" gives "ba" and a count
        // of 1.
        pos = hit + from.size();
        ++count;
    }
    if (count) {
        out.append(m_s, pos, std::string::npos);
        m_s.swap(out);
    }
    return count;
}

int CString::Remove(char ch) {
    const size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, char ch) {
    index = ClampIndex(index, GetLength());
    m_s.insert(static_cast<size_t>(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* text) {
    index = ClampIndex(index, GetLength());
    if (text) m_s.insert(static_cast<size_t>(index), text);
    return GetLength();
}

int CString::Delete(int index, int count) {
    // A negative index moves to 0 without reducing count: Delete(-2, 3) removes the first three
    // bytes.
    if (index < 0) index = 0;
    if (count > 0 && index < GetLength()) {
        // Comparing with the bytes left avoids the sum index + count, which could overflow for a
        // very large count.
        count = std::min(count, GetLength() - index);
        m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    }
    return GetLength();
}

CString& CString::MakeUpper() {
    for (char& c : m_s) c = cp1252::ToUpper(c);
    return *this;
}

CString& CString::MakeLower() {
    for (char& c : m_s) c = cp1252::ToLower(c);
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(m_s.begin(), m_s.end());
    return *this;
}

// strcmp stops at the first NUL, whereas operator== in the header compares the full length. A null
// other counts as the empty text.
int CString::Compare(const char* other) const {
    const int r = std::strcmp(m_s.c_str(), other ? other : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* other) const { return cp1252::CompareNoCase(m_s.c_str(), other ? other : ""); }
int CString::Collate(const char* other) const { return cp1252::Collate(m_s.c_str(), other ? other : ""); }
int CString::CollateNoCase(const char* other) const { return cp1252::CollateNoCase(m_s.c_str(), other ? other : ""); }

// The caller starts with pos 0 and passes the same variable back until it turns -1. On "a;;b" with
// ";" the calls give "a" with pos 2, then "b" with pos 5, then the empty text with pos -1.
// Neighbouring delimiters are skipped together, so empty fields are not reported.
CString CString::Tokenize(const char* delimiters, int& pos) const {
    if (pos < 0 || pos >= GetLength()) {
        pos = -1;
        return CString();
    }
    size_t start = static_cast<size_t>(pos);
    while (start < m_s.size() && InSet(m_s[start], delimiters)) ++start;
    if (start >= m_s.size()) {
        pos = -1;
        return CString();
    }
    size_t end = start;
    while (end < m_s.size() && !InSet(m_s[end], delimiters)) ++end;
    // Steps over the delimiter that ended the token. After a token that reaches the end of the
    // text, pos is the length plus 1, which the range check at the top turns into -1 next time.
    pos = static_cast<int>(end + 1);
    return CString(m_s.substr(start, end - start));
}
