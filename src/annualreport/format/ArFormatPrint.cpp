/*
 * Puts a text on the print data in a resolved format. The font is set first, then the alignment
 * code picks the print call. Only left-aligned text can be split into lines here; centred and
 * right-aligned text goes out in one call.
 */
#include "annualreport/format/ArCellFormat.h"
#include "printroad/print/PrintDataRTF.h"

namespace {

// The pointer cast gives null for any other kind of print data, which therefore answers false.
bool IsWritingRtf(const CPrintData& data) {
    const auto* rtf = dynamic_cast<const CPrintDataRTF*>(&data);
    return rtf && rtf->m_rtfMode;
}

}  // namespace

void CArCellFormat::PrintText(CPrintData& data, const char* text, int left, int right, int defaultCode,
                              bool allowLines) const {
    data.SetFont(m_strFont.IsEmpty() ? nullptr : m_strFont.c_str(), 0, m_nSize, m_nBold != 0, m_nItalic != 0,
                 m_nUnderline != 0, false);
    switch (AlignmentCode(defaultCode)) {
        case kArAlignLeft:
            if (allowLines && !IsWritingRtf(data))
                PrintArMultiLine(data, left, text);
            else
                data.PrintText(left, text ? text : "", 0);
            break;
        case kArAlignCentre: data.PrintTextCentered(left, right, text ? text : "", 0); break;
        case kArAlignRight: data.PrintTextRight(right, text ? text : "", 0); break;
        default: break;
    }
}

void PrintArMultiLine(CPrintData& data, int position, const char* text) {
    const CString all = text ? text : "";
    // A null text is one (empty) line; an empty text has none.
    int lines = text ? 0 : 1;
    if (text && !all.IsEmpty()) {
        lines = 1;
        for (int i = 0; i < all.GetLength(); ++i)
            if (all[i] == '\r') ++lines;
    }
    if (lines == 0) return;
    // Comes before the first line is printed, since the whole block has to stay on one page.
    data.KeepLines(lines);
    int start = 0;
    for (int line = 0; line < lines; ++line) {
        int end = all.Find('\r', start);
        if (end < 0) end = all.GetLength();
        // For "a\r\nb" the pieces are "a" and "\nb", and the second loses its line feed below.
        CString piece = all.Mid(start, end - start);
        if (piece.GetLength() > 0 && piece[0] == '\n') piece.Delete(0);
        data.PrintText(position, piece, 0);
        if (line + 1 < lines) data.NewLine(100);
        start = end + 1;
    }
}
