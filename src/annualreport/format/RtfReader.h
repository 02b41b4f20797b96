// The reader of the rich-text control's RTF that the report text is taken
// back from: a small grammar over cp1252 bytes, linear in its input and
// without recursion (nested groups are skipped by counting braces). It never
// reads outside the text and ends on any input.
//
// What it reads:
// - text, with the escapes "\\", "\{" and "\}" and hexadecimal characters
//   "\'hh" in either letter case (a zero byte, or an escape without two
//   hexadecimal digits, is passed over); CR and LF are text;
// - control words: a backslash, lower-case letters, digits and '-', and a
//   blank that delimits them; those of CRtfWordMap are the attributes, all
//   others (\par, \f0, \u8364, ...) are passed over;
// - any other control symbol ("\~", "\*", ...) is passed over;
// - a nested group "{...}" is passed over whole, with a CR LF right after
//   it; the brace that opens the text is passed over;
// - a closing brace that is not escaped ends the text.
#pragma once

#include "platform/CString.h"

class CFormatToken;

// The control words the report text keeps, with their codes.
class CRtfWordMap {
public:
    enum Code : int {
        kNone = -1,
        kBold = 1,          // "\b"
        kItalic = 2,        // "\i"
        kUnderline = 3,     // "\ul"
        kBoldOff = 4,       // "\b0"
        kItalicOff = 5,     // "\i0"
        kUnderlineOff = 6,  // "\ul0", "\ulnone"
        kTab = 7,           // "\tab"
        kSuperscript = 8,   // "\super"
        kSupersubOff = 9,   // "\nosupersub"
    };

    // The code of a control word, backslash and parameter included ("\b0");
    // kNone for any other word ("\b1", "\ulw", "\sub").
    static int Lookup(const CString& word);
};

class CRtfReader {
public:
    enum class Token {
        kEnd,          // the end of the text, or a closing brace
        kText,         // a run of text
        kControlWord,  // a control word, backslash and parameter included
        kPassedOver,   // something read and dropped (a group, a symbol)
    };

    CRtfReader() = default;
    // The text and the position to read from.
    void SetText(const CString& rtf, int position);
    int GetPosition() const { return m_position; }

    // The next token as RTF has it: text with its escapes resolved, or a
    // control word.
    Token ReadRawToken(CString& token);
    // As ReadRawToken, with text in the report text's form: every '@'
    // doubled.
    Token ReadToken(CString& token);
    // The next text or attribute the report text keeps; the words it does
    // not keep are passed over. False at the end.
    bool ReadFormatToken(CFormatToken& token);
    // From the opening brace at the position, past its closing brace (and a
    // CR LF right after it); at the end of the text when it is not closed.
    void SkipGroup();

private:
    // The byte at the index; -1 outside the text.
    int At(int index) const;
    Token ReadHexCharacter(CString& token);
    Token ReadControlWord(CString& token);
    Token ReadText(CString& token);

    CString m_rtf;
    int m_position = -1;
    int m_length = -1;
};
