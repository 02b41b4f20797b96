/*
 * Turns RTF bytes into the format tokens of the report text. ReadRawToken looks at the byte at
 * m_position and hands over to a private reader, which moves m_position past what it took.
 * ReadToken puts the text into the report's form, and ReadFormatToken repeats that until it has a
 * text or a known attribute. SetText has to come first: until then the length is -1 and a read
 * answers kEnd.
 */
#include "annualreport/format/RtfReader.h"

#include <string_view>

#include "annualreport/format/ReportMarkup.h"

namespace {

bool IsRtfLower(int ch) { return ch >= 'a' && ch <= 'z'; }
bool IsRtfDigit(int ch) { return ch >= '0' && ch <= '9'; }

// The value of a hexadecimal digit in either letter case; -1 for any other
// byte.
int RtfHexValue(int ch) {
    if (IsRtfDigit(ch)) return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// Characters RTF escapes with a backslash.
bool IsRtfEscaped(int ch) { return ch == '\\' || ch == '{' || ch == '}'; }

}  // namespace

int CRtfWordMap::Lookup(const CString& word) {
    struct Entry {
        std::string_view word;
        Code code;
    };
    static constexpr Entry kWords[] = {
        {"\\b", kBold},          {"\\i", kItalic},           {"\\ul", kUnderline},
        {"\\b0", kBoldOff},      {"\\i0", kItalicOff},       {"\\ul0", kUnderlineOff},
        {"\\ulnone", kUnderlineOff}, {"\\tab", kTab},        {"\\super", kSuperscript},
        {"\\nosupersub", kSupersubOff},
    };
    // The whole word is compared, so "\b" never matches the start of "\b0" and the order of the
    // table does not matter.
    for (const Entry& e : kWords)
        if (word.view() == e.word) return e.code;
    return kNone;
}

void CRtfReader::SetText(const CString& rtf, int position) {
    m_rtf = rtf;
    m_length = rtf.GetLength();
    // A position outside the text is moved to its nearest end: 12 in a text of 10 bytes becomes
    // 10, and the next read answers kEnd.
    m_position = position < 0 ? 0 : (position > m_length ? m_length : position);
}

int CRtfReader::At(int index) const {
    if (index < 0 || index >= m_length) return -1;
    // Without the cast a byte from 0x80 up could come out negative and be taken for the end of the
    // text; 0xE5 has to give 229.
    return static_cast<unsigned char>(m_rtf.str()[static_cast<size_t>(index)]);
}

CRtfReader::Token CRtfReader::ReadRawToken(CString& token) {
    token.Empty();
    const int c = At(m_position);
    // The closing brace is not stepped over, so further calls answer kEnd again.
    if (c < 0 || c == '}') return Token::kEnd;
    if (c == '\\') {
        const int d = At(m_position + 1);
        if (d == '\'') return ReadHexCharacter(token);
        if (IsRtfLower(d)) return ReadControlWord(token);
        if (!IsRtfEscaped(d)) {
            // Another control symbol, or a backslash that ends the text.
            m_position += d < 0 ? 1 : 2;
            return Token::kPassedOver;
        }
    }
    return ReadText(token);
}

CRtfReader::Token CRtfReader::ReadHexCharacter(CString& token) {
    const int high = RtfHexValue(At(m_position + 2));
    const int low = high < 0 ? -1 : RtfHexValue(At(m_position + 3));
    // In "\'4g" the position moves by 3 and the 'g' is read as text next; in "\'zz" it moves by 2
    // and both letters remain as text.
    if (high < 0 || low < 0) {
        // Not two digits: the escape and the digit it has are dropped.
        m_position += high < 0 ? 2 : 3;
        return Token::kPassedOver;
    }
    m_position += 4;
    const int value = high * 16 + low;
    // A zero byte has no place in a text; the text goes on after it.
    if (value == 0) return Token::kPassedOver;
    token = CString(static_cast<char>(value));
    return Token::kText;
}

CRtfReader::Token CRtfReader::ReadControlWord(CString& token) {
    token = "\\";
    ++m_position;
    // Letters, digits and '-' are taken in one run, so the parameter stays part of the word. Only
    // one blank is dropped after it: "\b  x" leaves " x" as text.
    for (int ch = At(m_position); IsRtfLower(ch) || IsRtfDigit(ch) || ch == '-'; ch = At(++m_position))
        token += static_cast<char>(ch);
    if (At(m_position) == ' ') ++m_position;
    return Token::kControlWord;
}

CRtfReader::Token CRtfReader::ReadText(CString& token) {
    const int start = m_position;
    for (int c = At(m_position); c >= 0; c = At(m_position)) {
        if (c == '\\') {
            const int d = At(m_position + 1);
            // A control word, a hexadecimal character or another symbol ends the run; its
            // backslash is left for the next ReadRawToken.
            if (!IsRtfEscaped(d)) break;
            token += static_cast<char>(d);
            m_position += 2;
        } else if (c == '{') {
            // Only a brace at index 0 is entered. A later one is skipped with its content and the
            // run goes on behind it, so "ab{x}cd" gives the single text "abcd".
            if (m_position == 0) {
                ++m_position;  // the brace that opens the document
            } else {
                SkipGroup();
            }
        } else if (c == '}') {
            break;
        } else {
            token += static_cast<char>(c);
            ++m_position;
        }
    }
    // In "{\b" the run takes the brace but no text. kPassedOver keeps ReadFormatToken going there;
    // kEnd would stop it before the first word.
    if (!token.IsEmpty()) return Token::kText;
    return m_position > start ? Token::kPassedOver : Token::kEnd;
}

CRtfReader::Token CRtfReader::ReadToken(CString& token) {
    const Token kind = ReadRawToken(token);
    // Hexadecimal characters arrive as text too, so "\'40", which is '@', is doubled like a plain
    // one.
    if (kind == Token::kText && token.Find('@') >= 0) token.Replace("@", "@@");
    return kind;
}

bool CRtfReader::ReadFormatToken(CFormatToken& token) {
    for (;;) {
        token.Reset();
        CString raw;
        switch (ReadToken(raw)) {
            case Token::kEnd: return false;
            case Token::kPassedOver: continue;
            case Token::kText: token.AppendText(raw); return true;
            case Token::kControlWord: break;
        }
        switch (CRtfWordMap::Lookup(raw)) {
            case CRtfWordMap::kBold: token.SetBold(); return true;
            case CRtfWordMap::kItalic: token.SetItalic(); return true;
            case CRtfWordMap::kUnderline: token.SetUnderline(); return true;
            case CRtfWordMap::kBoldOff: token.SetBoldOff(); return true;
            case CRtfWordMap::kItalicOff: token.SetItalicOff(); return true;
            case CRtfWordMap::kUnderlineOff: token.SetUnderlineOff(); return true;
            case CRtfWordMap::kTab: token.SetTab(); return true;
            case CRtfWordMap::kSuperscript: token.SetSuperscript(); return true;
            case CRtfWordMap::kSupersubOff: token.SetSuperscriptOff(); return true;
            default: break;  // a word the report text does not keep
        }
    }
}

void CRtfReader::SkipGroup() {
    // The count starts at the opening brace itself: "{a{b}c}" runs through 1, 2, 1, 0, and the
    // position ends up behind the last brace.
    int depth = 0;
    for (int i = m_position; i < m_length; ++i) {
        const int c = At(i);
        if (c == '\\') {
            ++i;  // an escaped brace does not count
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth <= 0) {
            m_position = i + 1;
            if (At(m_position) == '\r' && At(m_position + 1) == '\n') m_position += 2;
            return;
        }
    }
    m_position = m_length;
}
