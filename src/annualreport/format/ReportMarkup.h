// The report text mark-up: its reader, its writer, and its conversion to
// the RTF of the annual report's RTF export.
//
// Body texts of the annual report are plain text with in-line codes that
// begin with '@':
//   "@f" bold on, "@k" italic on, "@U" underline on, "@u" superscript on,
//   "@n" every attribute off, "@v" and two characters a tab (the two give
//   its position in percent), "@@" one '@'.
// No code ends a single attribute: the text says "@n" and then the codes of
// the attributes that stay on. A line break is CR LF. Any other '@' stands
// for itself. There is no code for a font or a size: a body text's face
// and size belong to the whole text (its format), not to its runs. (The
// printer's own mark-up, printroad/print/MLDC.h, also knows "@F" with a
// size in percent and the Symbol face "@S"; here they are no codes, so the
// editor shows them as text and writes their '@' back doubled.)
//
// The editor reads a text with ReadMarkupToken and writes it back from its
// document with CReportTextWriter, so only bold, italic, underline and
// superscript survive an edit; a tab comes back as five blanks. All texts
// are cp1252; a byte is written as itself, 'ÿ' (255) included.
#pragma once

#include <cstdint>

#include "platform/CString.h"

// One step of reading a report text: a run of text, or one code.
class CFormatToken {
public:
    void Reset() { *this = CFormatToken(); }

    void SetBold() { used = bold = 1; }
    void SetItalic() { used = italic = 1; }
    void SetUnderline() { used = underline = 1; }
    void SetSuperscript() { used = superscript = 1; }
    // "@n": every attribute ends.
    void SetOff() { used = off = 1; }
    void SetTab() { used = tab = 1; }
    void AppendText(char ch) {
        used = 1;
        text += ch;
    }
    bool IsText() const { return !text.IsEmpty(); }

    uint8_t used = 0;
    uint8_t bold = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t superscript = 0;
    uint8_t off = 0;
    uint8_t tab = 0;
    CString text;
};

// Reads one token of a report text from the position and moves the position
// past it: a run of plain text, already in RTF's form (a backslash and the
// braces escaped with a backslash, "@@" as one '@', an '@' that starts no
// code as itself), or one code. A run stops before the next code. False at
// the end of the text.
bool ReadMarkupToken(const CString& text, int& position, CFormatToken& token);

// The RTF body of a report text as the RTF export writes a body text,
// without header and braces: "\b ", "\i ", "\ul ", "\super " for the
// codes; "@n" ends, in that order, those of bold, italic, underline and
// superscript that are on ("\b0 ", "\i0 ", "\ul0 ", "\nosupersub "); a
// tab is "\tab ". Every CR LF becomes "\r\n\par ".
CString MarkupToRtfBody(const CString& text);

// The attributes on at a point of a report text.
struct MarkupAttributes {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool superscript = false;
    bool operator==(const MarkupAttributes&) const = default;
};

// Writes a report text run by run, from formatted text such as the
// editor's document: the codes that lead from one run's attributes to the
// next, then the run's characters.
class CReportTextWriter {
public:
    // The attributes of the characters that follow. Each attribute that
    // ends writes "@n" and the codes of those still on, bold, italic,
    // underline and superscript in that order ("@f@k", then bold ends:
    // "@n@k"; both end: "@n@k@n"); then each attribute that starts writes
    // its code in the same order. This is the form the editor has always
    // stored, so a text read back unchanged stays the same bytes.
    void SetAttributes(const MarkupAttributes& next);
    // Characters in cp1252: an '@' is written "@@"; a tab as five blanks,
    // since the text does not know the tab's position; every other byte as
    // itself.
    void AppendText(const CString& text);
    // A line break: CR LF.
    void AppendLineBreak();

    const CString& GetText() const { return m_text; }

private:
    CString m_text;
    MarkupAttributes m_on;
};
