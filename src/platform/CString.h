// The program's 8-bit text. Content is Windows-1252 bytes; every length and
// position counts bytes. No operation depends on the C library's locale:
// letter case and ordering go through the cp1252 tables of CharCase.h.
#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* text) : m_s(text ? text : "") {}
    CString(const char* text, int length);
    CString(char ch, int repeat = 1);
    CString(std::string_view text) : m_s(text) {}
    CString(const std::string& text) : m_s(text) {}
    CString(std::string&& text) noexcept : m_s(std::move(text)) {}

    // Length and access ---------------------------------------------------
    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    char GetAt(int index) const;  // 0 past the end, like the NUL of a C text
    void SetAt(int index, char ch);
    char operator[](int index) const { return GetAt(index); }
    operator const char*() const { return m_s.c_str(); }
    const char* c_str() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }
    std::string& str() { return m_s; }
    std::string_view view() const { return m_s; }

    // A writable buffer of at least minLength bytes plus a terminator;
    // ReleaseBuffer(-1) takes the length up to the first NUL.
    char* GetBuffer(int minLength = 0);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);
    void Preallocate(int length) { m_s.reserve(static_cast<size_t>(length < 0 ? 0 : length)); }

    // Extraction (positions are clamped as the framework does) -----------
    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString SpanIncluding(const char* set) const;
    CString SpanExcluding(const char* set) const;

    // Search: -1 when not found --------------------------------------------
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* set) const;

    // Changes in place --------------------------------------------------
    CString& Trim();
    CString& Trim(char ch);
    CString& Trim(const char* set);
    CString& TrimLeft();
    CString& TrimLeft(char ch);
    CString& TrimLeft(const char* set);
    CString& TrimRight();
    CString& TrimRight(char ch);
    CString& TrimRight(const char* set);
    int Replace(char oldCh, char newCh);
    int Replace(const char* oldText, const char* newText);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // Comparison: Compare is by byte; CompareNoCase folds one character at a
    // time through the cp1252 upper-case mapping; Collate/CollateNoCase use
    // the Swedish ordering (Å, Ä, Ö after Z).
    int Compare(const char* other) const;
    int CompareNoCase(const char* other) const;
    int Collate(const char* other) const;
    int CollateNoCase(const char* other) const;

    // Tokenize as the framework does: skips leading delimiters, returns the
    // empty text and sets pos to -1 when no token is left.
    CString Tokenize(const char* delimiters, int& pos) const;

    // The text is built aside and moved in: GCC 12 at -O3 takes the in-place
    // copy of a short literal for an overlapping one (a false -Wrestrict),
    // and a text that points into this one's own bytes stays whole.
    CString& operator=(const char* text) {
        m_s = std::string(text ? text : "");
        return *this;
    }
    CString& operator=(char ch) { m_s.assign(1, ch); return *this; }
    CString& operator+=(const CString& text) { m_s += text.m_s; return *this; }
    CString& operator+=(const char* text) { if (text) m_s += text; return *this; }
    CString& operator+=(char ch) { m_s += ch; return *this; }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, const char* b) { CString r(a); r += b; return r; }
    friend CString operator+(const char* a, const CString& b) { CString r(a); r += b; return r; }
    friend CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
    friend CString operator+(char a, const CString& b) { CString r(a); r += b; return r; }

    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const char* b) { return a.m_s == (b ? b : ""); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.m_s <=> b.m_s; }
    friend std::strong_ordering operator<=>(const CString& a, const char* b) { return a.m_s <=> std::string_view(b ? b : ""); }

private:
    std::string m_s;
    static int ClampIndex(int index, int length);
};

struct CStringHash {
    size_t operator()(const CString& s) const noexcept { return std::hash<std::string>()(s.str()); }
};
