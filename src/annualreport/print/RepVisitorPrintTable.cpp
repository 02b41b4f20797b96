// The print visitor's body texts and tables.
#include <algorithm>

#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepText.h"
#include "annualreport/format/ArCellFormat.h"
#include "annualreport/format/ColumnWidths.h"
#include "annualreport/format/ReportMarkup.h"
#include "annualreport/notes/RepNotMan.h"
#include "annualreport/print/RepVisitorPrint.h"
#include "annualreport/values/Placeholders.h"
#include "annualreport/values/ReportExpression.h"
#include "annualreport/values/TableSums.h"
#include "foundation/format/StrUtil.h"
#include "foundation/values/Num.h"
#include "model/data/BaseBokfData.h"
#include "model/data/SamtrakData.h"
#include "model/services/ArFormatSettings.h"
#include "printroad/print/LinePrint.h"
#include "printroad/print/RtfFile.h"
#include "printroad/print/TextLines.h"

namespace {

constexpr int kRepTableNotePos = 60;
// The key the notes of other contingent liabilities refer to.
constexpr int kRepTableContingentKey = 1000;

bool RepTableIsSumMarker(const CString& text) {
    CString trimmed = text;
    trimmed.Trim();
    return trimmed.CompareNoCase("#SUM#") == 0 || trimmed.CompareNoCase("#DELSUM#") == 0;
}

bool RepTableIsLogo(const CString& text) {
    return text == "#Företagslogotyp#" || text == "#Företagslogotyp bakgrund#";
}

// The numeric column types and the number-or-text type.
bool RepTableIsNumberType(int type) { return IsNumericColumnType(type) || type == kRepTypTalText; }

// The report's group has no previous fiscal year: none of its four
// previous-year dates is set (nor has a report of no group one).
bool RepTableNoPreviousYear(const CSamtrakData* group) {
    if (!group) return true;
    return !IsValidDate(group->m_FgPeriodStart) && !IsValidDate(group->m_FgPeriodSlut) &&
           !IsValidDate(group->m_ModerFgPeriodStart) && !IsValidDate(group->m_ModerFgPeriodSlut);
}

// The lines of a text as PrintTextLines counts them.
std::vector<CString> RepTableLines(const CString& text) {
    std::vector<CString> lines;
    if (text.IsEmpty()) return lines;
    int start = 0;
    for (;;) {
        int end = text.Find('\r', start);
        CString piece = text.Mid(start, (end < 0 ? text.GetLength() : end) - start);
        if (!piece.IsEmpty() && piece[0] == '\n') piece.Delete(0);
        lines.push_back(piece);
        if (end < 0) break;
        start = end + 1;
    }
    return lines;
}

// The letters above 127 of an RTF text written as "\'hh": the file stays
// 7-bit whatever the text holds.
CString RepTableRtfEscape8Bit(const CString& rtf) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : rtf.view()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
            continue;
        }
        out += "\\'";
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    }
    return CString(out.c_str());
}

void RepTableSetFont(CPrintData& data, const CArCellFormat& format) {
    data.SetFont(format.m_strFont.IsEmpty() ? nullptr : format.m_strFont.c_str(), 0, format.m_nSize,
                 format.m_nBold == 1, format.m_nItalic == 1, format.m_nUnderline == 1, false);
}

CString RepTableHasValue(const CRepTabell& tabell, int column, int row) {
    CString value = tabell.GetCellValue(column, row);
    value.Trim();
    return value;
}

}  // namespace

// Body texts ----------------------------------------------------------------------------------

void CRepVisitorPrint::VisitText(CRepText& text) {
    PrintDeferredHeading();
    if (&text == m_pContentsMarker) return;
    CArCellFormat format;
    ResolveText(m_report.GetFormatSettings(), format, &text);
    CString body = m_bSwedish ? text.GetText1() : text.GetText2();
    if (!body.IsEmpty()) {
        body = Expand(body, false);
        const CString face = format.m_strFont.IsEmpty() ? CString("Arial") : format.m_strFont;
        if (m_rtfMode) {
            // The text keeps its own formatting: its RTF passes unchanged.
            const CRtfRawTextScope raw;
            PrintMultiLineText(RepTableRtfEscape8Bit(MarkupToRtfBody(body)), face, format.m_nSize, 0, 100, format.m_nBold == 1,
                               format.m_nItalic == 1, format.m_nUnderline == 1);
        } else {
            PrintMultiLineText(body, face, format.m_nSize, 0, 100, format.m_nBold == 1, format.m_nItalic == 1,
                               format.m_nUnderline == 1);
        }
    }
    NewLine(100);
}

void CRepVisitorPrint::PrintDeferredHeading() {
    CReportRub* deferred = m_pDeferredRub;
    if (!deferred) return;
    m_bBeforeText = 1;
    m_pDeferredRub = nullptr;
    PrintHeading(*deferred);
    m_bBeforeText = 0;
}

void CRepVisitorPrint::VisitTabell(CRepTabell& tabell) { PrintTable(tabell); }

// Tables --------------------------------------------------------------------------------------------

void CRepVisitorPrint::PrintNoteRefs(const CString& text) {
    if (text.IsEmpty()) return;
    const CArFormatSettings& settings = m_report.GetFormatSettings();
    const int size = settings.m_nSizeTabell > 7 ? settings.m_nSizeTabell - 1 : settings.m_nSizeTabell;
    SetFont(settings.m_strFontTabell.IsEmpty() ? "Arial" : settings.m_strFontTabell.c_str(), 32, size, false, true,
            false, false);
    PrintTextRight(kRepTableNotePos, text, 0);
}

bool CRepVisitorPrint::IsRowPrintable(const CRepTabell& tabell, int row, const std::vector<int>& visible) {
    const CRepTabellRad* rad = tabell.GetRow(row);
    if (!rad) return false;
    if (rad->m_nSubHeading == 1) return true;
    bool printable = true;
    for (int column = 0; column < tabell.GetColumnCount(); ++column) {
        if (column >= static_cast<int>(visible.size()) || !visible[static_cast<size_t>(column)]) continue;
        const int type = tabell.GetCellType(column, row);
        if (!RepTableIsNumberType(type)) continue;
        printable = false;
        CString text = tabell.GetCellText(column, row);
        text.Trim();
        if ((!text.IsEmpty() && type == kRepTypTalText) || (text == "0" && type == kRepTypBelopp) ||
            RepTableIsSumMarker(text))
            return true;
        CString result = Expand(text, false);
        if (type != kRepTypText && type != kRepTypTalText) result = EvaluateExpressionText(result);
        result.Trim();
        if (result.IsEmpty()) continue;
        CNum6 number;
        if (!number.Parse(result.c_str(), CNum::GetDecimalSeparator(), CNum::GetThousandsSeparator())) return true;
        if (number.m_Value != 0) return true;
    }
    return printable;
}

void CRepVisitorPrint::PrintTable(CRepTabell& tabell) {
    const int columns = tabell.GetColumnCount();
    const int rows = tabell.GetRowCount();
    if (columns <= 0 || rows <= 0) return;
    const CArFormatSettings& settings = m_report.GetFormatSettings();
    const CArReportContext values = PrintValues();
    (void)ComputeSums(tabell, m_KontoBuf, m_RadIdBalances, &values);

    // Visible columns: the previous year's are hidden in a group without one.
    const bool hidePrevious = RepTableNoPreviousYear(m_report.group);
    std::vector<int> visible(static_cast<size_t>(columns), 1);
    int visibleCount = 0;
    for (int c = 0; c < columns; ++c) {
        CString year = tabell.GetColumnYear(c);
        year.Trim();
        if (hidePrevious && year.CompareNoCase("Föregående") == 0) visible[static_cast<size_t>(c)] = 0;
        visibleCount += visible[static_cast<size_t>(c)];
    }
    if (visibleCount == 0) return;

    // Widths, alignments and the visible columns' edges.
    std::vector<int> widths(static_cast<size_t>(columns));
    std::vector<int> types(static_cast<size_t>(columns));
    std::vector<int> align(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        widths[static_cast<size_t>(c)] = tabell.GetColumnWidth(c);
        types[static_cast<size_t>(c)] = tabell.GetColumnType(c);
        align[static_cast<size_t>(c)] = types[static_cast<size_t>(c)] == kRepTypText ? kArAlignLeft : kArAlignRight;
    }
    DistributeColumnWidths(types.data(), widths.data(), columns);
    if (visibleCount < columns) {
        int hiddenWidth = 0;
        for (int c = 0; c < columns; ++c)
            if (!visible[static_cast<size_t>(c)]) hiddenWidth += widths[static_cast<size_t>(c)];
        for (int c = 0; c < columns; ++c) {
            if (visible[static_cast<size_t>(c)] && align[static_cast<size_t>(c)] == kArAlignLeft) {
                widths[static_cast<size_t>(c)] += hiddenWidth;
                break;
            }
        }
    }
    std::vector<int> left(static_cast<size_t>(columns), 0);
    std::vector<int> right(static_cast<size_t>(columns), 0);
    std::vector<int> edges;
    std::vector<int> visibleAlign;
    int edge = 0;
    for (int c = 0; c < columns; ++c) {
        if (!visible[static_cast<size_t>(c)]) continue;
        edges.push_back(edge);
        visibleAlign.push_back(align[static_cast<size_t>(c)]);
        left[static_cast<size_t>(c)] = edge;
        edge += widths[static_cast<size_t>(c)];
        right[static_cast<size_t>(c)] = edge;
    }
    edges.push_back(edge);

    // The column headings, expanded; the header takes as many lines as the
    // tallest of them.
    const bool disposition = m_bDisposition != 0;
    std::vector<CString> headings(static_cast<size_t>(columns));
    int headerLines = 1;
    for (int c = 0; c < columns; ++c) {
        if (!visible[static_cast<size_t>(c)]) continue;
        CString heading = tabell.GetColumnHeading(c, m_bSwedish != 0);
        if (disposition) heading = AmountsHeadingWithUnit(heading);
        headings[static_cast<size_t>(c)] = Expand(heading, true);
        headerLines = std::max(headerLines, static_cast<int>(RepTableLines(headings[static_cast<size_t>(c)]).size()));
    }

    std::vector<int> printable(static_cast<size_t>(rows), 0);
    int printableCount = 0;
    for (int r = 0; r < rows; ++r) {
        printable[static_cast<size_t>(r)] = IsRowPrintable(tabell, r, visible) ? 1 : 0;
        printableCount += printable[static_cast<size_t>(r)];
    }

    // Keep the table together with its heading.
    int keep = headerLines + printableCount + (tabell.m_strXbrlPeriod.IsEmpty() ? 0 : 1);
    keep = std::min(keep, headerLines + 6);
    if (m_pDeferredRub && !Title(*m_pDeferredRub).IsEmpty()) keep += 2;
    if (m_pPendingRub) keep = std::max(keep + 6, 16);
    KeepLines(keep);
    if (CReportRub* pending = m_pPendingRub) {
        m_pPendingRub = nullptr;
        PrintHeading(*pending);
    }
    if (CReportRub* deferred = m_pDeferredRub) {
        m_pDeferredRub = nullptr;
        m_nKeepCount = keep;
        PrintHeading(*deferred);
        m_nKeepCount = 10;
    }
    // The RTF table opens after the heading, which would otherwise be
    // written as the table's first row.
    SetRtfTable(visibleCount, edges.data(), visibleAlign.data(), headerLines);

    // The header lines, each heading aligned to the bottom.
    const bool contingent = tabell.m_strXbrlTuple == "OvrigaAnsvarsforbindelserTuple";
    const int headingSpacing = tabell.GetDefaultRowFormat().lineSpacing;
    for (int j = headerLines; j >= 1; --j) {
        bool printed = false;
        CArCellFormat largest;
        largest.m_nSize = -1;
        for (int c = 0; c < columns; ++c) {
            if (!visible[static_cast<size_t>(c)]) continue;
            if (contingent && c == 1) PrintNoteRefs("Not");
            const CString& heading = headings[static_cast<size_t>(c)];
            if (!m_rtfMode && heading.IsEmpty()) continue;
            const std::vector<CString> lines = RepTableLines(heading);
            const int count = static_cast<int>(lines.size());
            CString text = count >= j ? lines[static_cast<size_t>(count - j)] : CString();
            CArCellFormat format;
            ResolveCell(settings, format, &tabell, kArHeadingRow, c, kArKindTableHeadingRow, false);
            RepTableSetFont(*this, format);
            if (format.m_nSize > largest.m_nSize) largest = format;
            if (text.IsEmpty()) text = " ";
            format.PrintText(*this, text.c_str(), left[static_cast<size_t>(c)], right[static_cast<size_t>(c)] - 2,
                             align[static_cast<size_t>(c)], false);
            printed = true;
        }
        if (!printed) continue;
        if (headingSpacing != -1) {
            RepTableSetFont(*this, largest);
            NewLine(headingSpacing);
        } else {
            NewLine(100);
        }
    }
    if (tabell.m_nGridLines) DrawRule(0, 100);
    if (m_rtfMode) NewLine(50);

    // The rows.
    for (int r = 0; r < rows; ++r) {
        if (!printable[static_cast<size_t>(r)]) continue;
        const CRepTabellRad* rad = tabell.GetRow(r);
        bool rules = false;
        for (int c = 0; c < columns; ++c) {
            if (!visible[static_cast<size_t>(c)] || !RepTableIsSumMarker(tabell.GetCellText(c, r))) continue;
            DrawRule(left[static_cast<size_t>(c)], right[static_cast<size_t>(c)] - 2);
            rules = true;
        }
        if (rules) NewLine(20);

        bool lastRow = false;
        if (r == 0 && rad->m_strXbrlName == "StalldaSakerheter" &&
            RepTableHasValue(tabell, 1, 0).CompareNoCase("Inga") == 0 &&
            RepTableHasValue(tabell, 2, 0).CompareNoCase("Inga") == 0)
            lastRow = true;
        if (r == 0 && contingent) {
            if (m_pNotMan)
                PrintNoteRefs(CRepNotMan::FormatNoteNumbers(m_pNotMan->GetNoteNumbersFor(kRepTableContingentKey)));
            bool has1 = false, has2 = false;
            for (int x = 2; x < rows; ++x) {
                if (RepTableHasValue(tabell, 0, x).IsEmpty()) continue;
                if (!RepTableHasValue(tabell, 1, x).IsEmpty()) has1 = true;
                if (!RepTableHasValue(tabell, 2, x).IsEmpty()) has2 = true;
            }
            CArCellFormat format;
            ResolveCell(settings, format, &tabell, 0, 0, GetTableRowKind(&tabell, 0), false);
            RepTableSetFont(*this, format);
            for (int c : {1, 2}) {
                const bool has = c == 1 ? has1 : has2;
                if (has || c >= columns || !visible[static_cast<size_t>(c)]) continue;
                PrintTextRight(right[static_cast<size_t>(c)] - 2, "Inga", 0);
            }
            if (!has1 && !has2) lastRow = true;
        }

        CArCellFormat largest;
        largest.m_nSize = -1;
        int lineSpacing = -1;
        const int kind = GetTableRowKind(&tabell, r);
        for (int c = 0; c < columns; ++c) {
            if (!visible[static_cast<size_t>(c)]) continue;
            CString value = tabell.GetCellValue(c, r);
            CArCellFormat format;
            ResolveCell(settings, format, &tabell, r, c, kind <= kArKindLast ? kind : kArKindLast + 1, false);
            if (format.m_nSize > largest.m_nSize) largest = format;
            if (rad->m_nLineSpacing != -1) lineSpacing = rad->m_nLineSpacing;
            if (m_rtfMode && value.IsEmpty()) value = " ";
            if (RepTableIsLogo(tabell.GetCellText(c, r))) value = " ";
            format.PrintText(*this, value.c_str(), left[static_cast<size_t>(c)], right[static_cast<size_t>(c)] - 2,
                             align[static_cast<size_t>(c)], value.Find('\r') >= 0);
        }
        if (lineSpacing == -1) {
            NewLine(100);
        } else {
            RepTableSetFont(*this, largest);
            NewLine(lineSpacing);
        }
        if (lastRow) break;
    }
    NewLine(100);
    SetRtfTable(-1, nullptr, nullptr);
}

int ArReportUnitIndex(const CSamtrakData* group) { return group ? group->m_Enhet.GetEnhet() : 0; }

CString CRepVisitorPrint::AmountsHeadingWithUnit(const CString& heading) const {
    const bool swedish = m_bSwedish != 0;
    if (heading != (swedish ? "Belopp" : "Amounts")) return heading;
    const char* in = swedish ? "i" : "in";
    const char* unit = swedish ? "kr" : "SEK";
    switch (ArReportUnitIndex(m_report.group)) {
        case 1: return FormatString(swedish ? "%s %s k%s" : "%s %s K%s", heading.c_str(), in, unit);
        case 2: return FormatString("%s %s M%s", heading.c_str(), in, unit);
        case 3: return FormatString("%s %s SEK", heading.c_str(), in);
        default: return FormatString("%s %s %s", heading.c_str(), in, unit);
    }
}

// Signing data and column kinds ---------------------------------------------------------------

namespace {

CString RepTableElement(const CRepTabell& tabell, int row) {
    CString name = tabell.GetCellText(0, row);
    name.Trim();
    return name;
}

}  // namespace

void CRepVisitorPrint::ReadSigningData(const CRepTabell& tabell, CString& place, CString& date, CString& auditFirm,
                                       int& auditWording) {
    auditWording = 0;
    for (int r = 0; r < tabell.GetRowCount(); ++r) {
        const CString name = RepTableElement(tabell, r);
        const CString value = tabell.GetCellText(1, r);
        if (name == "UndertecknandeAvArsredovisningOrt")
            place = value;
        else if (name == "UndertecknandeAvArsredovisningDatum")
            date = value;
        else if (name == "ValtRevisionsbolagsnamn")
            auditFirm = value;
        else if (value.IsEmpty())
            continue;
        else if (name == "RevisorspateckningRevisionsberattelseLamnatsEnligtStandardutformning")
            auditWording = 1;
        else if (name == "RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformning")
            auditWording = 2;
        else if (name == "RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformningUpplysning")
            auditWording = 3;
    }
}

void CRepVisitorPrint::ReadSigningData(const CRepTabell& tabell, CString& auditFirm, CString& place, CString& date) {
    for (int r = 0; r < tabell.GetRowCount(); ++r) {
        const CString name = RepTableElement(tabell, r);
        const CString value = tabell.GetCellText(1, r);
        if (name == "ValtRevisionsbolagsnamn")
            auditFirm = value;
        else if (name == "RevisionensAvslutandeOrt")
            place = value;
        else if (name == "RevisionensAvslutandeDatum")
            date = value;
    }
}

bool CRepVisitorPrint::TableColumnKind(const CString& docId, const CRepTabell& tabell, int& kind) {
    const bool holdingsDoc = docId.CompareNoCase("S6022") == 0 || docId.CompareNoCase("S4114") == 0;
    if (holdingsDoc) {
        if (tabell.GetColumnCount() != 9) return false;
        kind = 6;
        return true;
    }
    if (tabell.GetColumnCount() == 7 && (tabell.m_strXbrlTuple == "InnehavAndelarIntresseforetagTuple" ||
                                         tabell.m_strXbrlTuple == "InnehavAndelarKoncernforetagTuple")) {
        kind = 5;
        return true;
    }
    return false;
}
