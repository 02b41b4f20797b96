/*
 * Converts report text with '@' codes to RTF, and writes such text from formatted runs.
 * ReadMarkupToken yields one text run or one code per call, and MarkupToRtfBody loops over it,
 * remembering which attributes are on so that it can end them. CReportTextWriter works in the
 * other direction and keeps the last attributes between calls, so SetAttributes has to come before
 * the AppendText it applies to.
 */
#include "annualreport/format/ReportMarkup.h"

namespace {

// The characters after "@v" that give the tab's position.
constexpr int kTabPositionLength = 2;
// A tab of the editor's document is written as this many blanks.
constexpr const char* kTabBlanks = "     ";

}  // namespace

bool ReadMarkupToken(const CString& text, int& position, CFormatToken& token) {
    token.Reset();
    const int length = text.GetLength();
    if (position < 0) position = 0;
    while (position < length) {
        const char c = text[position];
        if (c != '@') {
            // Without the backslash an RTF reader would take these three as the start of a control
            // word or as group marks.
            if (c == '\\' || c == '{' || c == '}') token.AppendText('\\');
            token.AppendText(c);
            ++position;
            continue;
        }
        // An '@' that ends the text has no follower and so is neither doubled nor a code; it
        // stands for itself.
        const char d = position + 1 < length ? text[position + 1] : '\0';
        if (position + 1 < length && d == '@') {
            token.AppendText('@');
            position += 2;
            continue;
        }
        const bool code = position + 1 < length && (d == 'f' || d == 'k' || d == 'U' || d == 'u' || d == 'n' || d == 'v');
        if (!code) {
            // No code: the '@' stands for itself; what follows is read as text.
            token.AppendText('@');
            ++position;
            continue;
        }
        // The position still points at the '@', so the next call meets the same code with an empty
        // token: "ab@fc" gives "ab", then bold, then "c".
        if (token.IsText()) return true;  // the code is the next token
        position += 2;
        switch (d) {
            case 'f': token.SetBold(); break;
            case 'k': token.SetItalic(); break;
            case 'U': token.SetUnderline(); break;
            case 'u': token.SetSuperscript(); break;
            case 'n': token.SetOff(); break;
            default:
                token.SetTab();
                // The two characters are skipped unread. In a text cut short, such as "@v5", the
                // position stops at the end of the text.
                position = position + kTabPositionLength < length ? position + kTabPositionLength : length;
                break;
        }
        return true;
    }
    // A last run of text still answers true; the call after it finds nothing and answers false.
    return token.used != 0;
}

CString MarkupToRtfBody(const CString& text) {
    CString rtf;
    MarkupAttributes on;
    CFormatToken token;
    int position = 0;
    while (ReadMarkupToken(text, position, token)) {
        if (token.IsText()) {
            rtf += token.text;
        } else if (token.bold) {
            on.bold = true;
            rtf += "\\b ";
        } else if (token.italic) {
            on.italic = true;
            rtf += "\\i ";
        } else if (token.underline) {
            on.underline = true;
            rtf += "\\ul ";
        } else if (token.superscript) {
            on.superscript = true;
            rtf += "\\super ";
        } else if (token.off) {
            // Only attributes that are on get an end code, so "@n" with none on writes nothing.
            if (on.bold) rtf += "\\b0 ";
            if (on.italic) rtf += "\\i0 ";
            if (on.underline) rtf += "\\ul0 ";
            if (on.superscript) rtf += "\\nosupersub ";
            on = MarkupAttributes();
        } else if (token.tab) {
            rtf += "\\tab ";
        }
    }
    // A paragraph mark where the text breaks its line; the two words before
    // it are ignored by RTF readers.
    rtf.Replace("\r\n", "\\r\\n\\par ");
    return rtf;
}

void CReportTextWriter::SetAttributes(const MarkupAttributes& next) {
    if (next == m_on) return;
    const auto appendOn = [this] {
        if (m_on.bold) m_text += "@f";
        if (m_on.italic) m_text += "@k";
        if (m_on.underline) m_text += "@U";
        if (m_on.superscript) m_text += "@u";
    };
    // No code ends a single attribute: everything ends, and those still on
    // start again.
    const auto end = [&](bool& on, bool stays) {
        if (!on || stays) return;
        // Cleared before the codes are written again, or the attribute that just ended would be
        // started anew.
        on = false;
        m_text += "@n";
        appendOn();
    };
    end(m_on.bold, next.bold);
    end(m_on.italic, next.italic);
    end(m_on.underline, next.underline);
    end(m_on.superscript, next.superscript);
    // Attributes that stay were already restarted above, so only new ones are written here: going
    // from bold to italic gives "@n@k".
    if (next.bold && !m_on.bold) m_text += "@f";
    if (next.italic && !m_on.italic) m_text += "@k";
    if (next.underline && !m_on.underline) m_text += "@U";
    if (next.superscript && !m_on.superscript) m_text += "@u";
    m_on = next;
}

void CReportTextWriter::AppendText(const CString& text) {
    for (const char c : text.view()) {
        // Left single, a typed "@f" would be read back as the code for bold.
        if (c == '@') {
            m_text += "@@";
        } else if (c == '\t') {
            m_text += kTabBlanks;
        } else {
            m_text += c;
        }
    }
}

void CReportTextWriter::AppendLineBreak() { m_text += "\r\n"; }
