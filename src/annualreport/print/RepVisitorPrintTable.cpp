// The print visitor's body texts and tables.
#include <algorithm>
#include <cstdint>

#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepText.h"
#include "annualreport/format/ArCellFormat.h"
#include "annualreport/format/ColumnWidths.h"
#include "annualreport/format/ReportMarkup.h"
#include "annualreport/notes/RepNotMan.h"
#include "annualreport/print/ReportCompounds.h"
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

// The lines a text takes between the positions in the format's font, a
// word too wide broken only between the parts of a compound of the shipped
// texts.
std::vector<CString> RepTableWrap(CPrintData& data, const CArCellFormat& format, const CString& text, int from,
                                  int to) {
    return data.WrapTextLines(text, from, to, format.m_strFont.IsEmpty() ? nullptr : format.m_strFont.c_str(),
                              format.m_nSize, format.m_nBold == 1, format.m_nItalic == 1, format.m_nUnderline == 1,
                              &ReportWordBreaks());
}

// The narrowest room in twips the text takes in the format's font: a
// number's whole lines, a text's widest word or compound part.
int RepTableNeed(CPrintData& data, const CArCellFormat& format, const CString& text, bool number) {
    const char* face = format.m_strFont.IsEmpty() ? nullptr : format.m_strFont.c_str();
    const bool bold = format.m_nBold == 1, italic = format.m_nItalic == 1, underline = format.m_nUnderline == 1;
    if (!number) return data.WidestTextPiece(text, face, format.m_nSize, bold, italic, underline, &ReportWordBreaks());
    int widest = 0;
    for (const CString& line : RepTableLines(text))
        widest = std::max(widest, data.TextLineWidth(line, face, format.m_nSize, bold, italic, underline));
    return widest;
}

// The smallest size a column's font is made to keep its words whole.
constexpr int kRepTableSmallestFittedSize = 6;

// A table's visible columns as they print on paper: the widths, in percent
// of the text width, and the points their headings' and cells' fonts are
// made smaller by.
struct RepTableColumns {
    std::vector<int> widths;
    std::vector<int> headingStep;
    std::vector<int> cellStep;
    std::vector<int> left;
    std::vector<int> right;

    // The left and right edges of the visible columns: the running sum of
    // their widths, held within what a position can take.
    void PlaceEdges(const std::vector<int>& visible) {
        left.assign(widths.size(), 0);
        right.assign(widths.size(), 0);
        int64_t edge = 0;
        for (size_t c = 0; c < widths.size(); ++c) {
            if (!visible[c]) continue;
            left[c] = static_cast<int>(edge);
            edge = std::min<int64_t>(edge + std::max(widths[c], 0), kMaxTableEdge);
            right[c] = static_cast<int>(edge);
        }
    }
    // Beyond any page many times over; a damaged file's widths stop here.
    static constexpr int64_t kMaxTableEdge = 1000000;
};

// The format of a column's heading and of a row's cell.
CArCellFormat RepTableHeadingFormat(const CArFormatSettings& settings, const CRepTabell& tabell, int column) {
    CArCellFormat format;
    ResolveCell(settings, format, &tabell, kArHeadingRow, column, kArKindTableHeadingRow, false);
    return format;
}

CArCellFormat RepTableCellFormat(const CArFormatSettings& settings, const CRepTabell& tabell, int row, int column) {
    const int kind = GetTableRowKind(&tabell, row);
    CArCellFormat format;
    ResolveCell(settings, format, &tabell, row, column, kind <= kArKindLast ? kind : kArKindLast + 1, false);
    return format;
}

// Whether the two formats' fonts take lines of one height.
bool RepTableSameHeight(const CArCellFormat& a, const CArCellFormat& b) {
    return a.m_nSize == b.m_nSize && a.m_strFont == b.m_strFont;
}

// The format smaller by the step, not below the smallest fitted size (nor
// a size already below it).
CArCellFormat RepTableStepped(CArCellFormat format, int step) {
    if (step > 0 && format.m_nSize > kRepTableSmallestFittedSize)
        format.m_nSize = std::max(format.m_nSize - step, kRepTableSmallestFittedSize);
    return format;
}

// Makes every word of the table's visible columns fit its column on paper:
// a column whose widest word (or compound part) is wider than its room takes
// the room it needs from the label column (the first left-aligned one), as
// long as that keeps its own widest word; what is still too wide takes a
// smaller font, the headings and the cells each as much as they need.
void FitTableColumns(CPrintData& data, const CArFormatSettings& settings, const CRepTabell& tabell,
                     const std::vector<int>& visible, const std::vector<int>& align,
                     const std::vector<CString>& headingTexts, const std::vector<int>& printable,
                     RepTableColumns& layout) {
    const int columns = static_cast<int>(visible.size());
    const auto headingNeed = [&](int c, int step) {
        const CString& text = headingTexts[static_cast<size_t>(c)];
        return text.IsEmpty() ? 0
                              : RepTableNeed(data, RepTableStepped(RepTableHeadingFormat(settings, tabell, c), step),
                                             text, false);
    };
    const auto cellNeed = [&](int c, int step) {
        int widest = 0;
        for (int r = 0; r < static_cast<int>(printable.size()); ++r) {
            if (!printable[static_cast<size_t>(r)] || RepTableIsLogo(tabell.GetCellText(c, r))) continue;
            const CString value = tabell.GetCellValue(c, r);
            if (value.IsEmpty()) continue;
            const CArCellFormat format = RepTableStepped(RepTableCellFormat(settings, tabell, r, c), step);
            widest = std::max(widest, RepTableNeed(data, format, value,
                                                   RepTableIsNumberType(tabell.GetCellType(c, r))));
        }
        return widest;
    };
    const auto room = [&](int c) {
        return data.TextRoom(layout.left[static_cast<size_t>(c)], layout.right[static_cast<size_t>(c)] - 2);
    };
    std::vector<int> need(static_cast<size_t>(columns), 0);
    int label = -1;
    for (int c = 0; c < columns; ++c) {
        if (!visible[static_cast<size_t>(c)]) continue;
        need[static_cast<size_t>(c)] = std::max(headingNeed(c, 0), cellNeed(c, 0));
        if (label < 0 && align[static_cast<size_t>(c)] == kArAlignLeft) label = c;
    }
    if (label >= 0) {
        auto& labelWidth = layout.widths[static_cast<size_t>(label)];
        for (int c = 0; c < columns; ++c) {
            if (!visible[static_cast<size_t>(c)] || c == label) continue;
            auto& width = layout.widths[static_cast<size_t>(c)];
            while (need[static_cast<size_t>(c)] > room(c) && labelWidth > 1) {
                --labelWidth;
                ++width;
                layout.PlaceEdges(visible);
                if (need[static_cast<size_t>(label)] > room(label)) {
                    ++labelWidth;
                    --width;
                    layout.PlaceEdges(visible);
                    break;
                }
            }
        }
    }
    // A smaller font, a point at a time, until the widest word fits or the
    // font is as small as it is made.
    const auto stepFor = [&](int c, const auto& needAt) {
        int previous = needAt(c, 0);
        for (int step = 1; previous > room(c); ++step) {
            const int next = needAt(c, step);
            if (next >= previous) return step - 1;
            if (next <= room(c)) return step;
            previous = next;
        }
        return 0;
    };
    for (int c = 0; c < columns; ++c) {
        if (!visible[static_cast<size_t>(c)]) continue;
        layout.headingStep[static_cast<size_t>(c)] = stepFor(c, headingNeed);
        layout.cellStep[static_cast<size_t>(c)] = stepFor(c, cellNeed);
    }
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
    // A row with a label and no figure at all (every number cell left
    // empty) is a line of text the user wrote: it prints. A number cell
    // that holds anything decides by its value.
    bool label = false;
    bool figure = false;
    for (int column = 0; column < tabell.GetColumnCount(); ++column) {
        if (column >= static_cast<int>(visible.size()) || !visible[static_cast<size_t>(column)]) continue;
        const int type = tabell.GetCellType(column, row);
        CString text = tabell.GetCellText(column, row);
        text.Trim();
        if (!RepTableIsNumberType(type)) {
            label = label || (!text.IsEmpty() && !RepTableIsLogo(text));
            continue;
        }
        printable = false;
        figure = figure || !text.IsEmpty();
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
    return printable || (label && !figure);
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

    // Widths and alignments.
    std::vector<int> widths(static_cast<size_t>(columns));
    std::vector<int> types(static_cast<size_t>(columns));
    std::vector<int> align(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        // A width set in memory beyond any page is held where the edges stop.
        widths[static_cast<size_t>(c)] = static_cast<int>(
            std::min<int64_t>(tabell.GetColumnWidth(c), RepTableColumns::kMaxTableEdge));
        types[static_cast<size_t>(c)] = tabell.GetColumnType(c);
        align[static_cast<size_t>(c)] = types[static_cast<size_t>(c)] == kRepTypText ? kArAlignLeft : kArAlignRight;
    }
    DistributeColumnWidths(types.data(), widths.data(), columns);
    if (visibleCount < columns) {
        int64_t hiddenWidth = 0;
        for (int c = 0; c < columns; ++c)
            if (!visible[static_cast<size_t>(c)]) hiddenWidth += std::max(widths[static_cast<size_t>(c)], 0);
        for (int c = 0; c < columns; ++c) {
            if (visible[static_cast<size_t>(c)] && align[static_cast<size_t>(c)] == kArAlignLeft) {
                widths[static_cast<size_t>(c)] = static_cast<int>(std::min<int64_t>(
                    std::max(widths[static_cast<size_t>(c)], 0) + hiddenWidth, RepTableColumns::kMaxTableEdge));
                break;
            }
        }
    }
    std::vector<int> printable(static_cast<size_t>(rows), 0);
    int printableCount = 0;
    for (int r = 0; r < rows; ++r) {
        printable[static_cast<size_t>(r)] = IsRowPrintable(tabell, r, visible) ? 1 : 0;
        printableCount += printable[static_cast<size_t>(r)];
    }

    // The column headings, expanded.
    const bool disposition = m_bDisposition != 0;
    std::vector<CString> headingTexts(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        if (!visible[static_cast<size_t>(c)]) continue;
        CString heading = tabell.GetColumnHeading(c, m_bSwedish != 0);
        if (disposition) heading = AmountsHeadingWithUnit(heading);
        headingTexts[static_cast<size_t>(c)] = Expand(heading, true);
    }

    // On paper every word keeps whole in its column (an RTF table's reader
    // breaks its cells' lines itself).
    RepTableColumns layout;
    layout.widths = widths;
    layout.headingStep.assign(static_cast<size_t>(columns), 0);
    layout.cellStep.assign(static_cast<size_t>(columns), 0);
    layout.PlaceEdges(visible);
    if (!m_rtfMode && GetLinePrint())
        FitTableColumns(*this, settings, tabell, visible, align, headingTexts, printable, layout);
    const std::vector<int>& left = layout.left;
    const std::vector<int>& right = layout.right;
    std::vector<int> edges;
    std::vector<int> visibleAlign;
    int lastRight = 0;
    for (int c = 0; c < columns; ++c) {
        if (!visible[static_cast<size_t>(c)]) continue;
        edges.push_back(left[static_cast<size_t>(c)]);
        visibleAlign.push_back(align[static_cast<size_t>(c)]);
        lastRight = right[static_cast<size_t>(c)];
    }
    edges.push_back(lastRight);

    // The headings broken into the lines that fit their columns; the header
    // takes as many lines as the tallest of them.
    std::vector<std::vector<CString>> headings(static_cast<size_t>(columns));
    int headerLines = 1;
    for (int c = 0; c < columns; ++c) {
        if (!visible[static_cast<size_t>(c)]) continue;
        const auto column = static_cast<size_t>(c);
        if (m_rtfMode) {
            headings[column] = RepTableLines(headingTexts[column]);
        } else {
            const CArCellFormat format =
                RepTableStepped(RepTableHeadingFormat(settings, tabell, c), layout.headingStep[column]);
            headings[column] = RepTableWrap(*this, format, headingTexts[column], left[column], right[column] - 2);
        }
        headerLines = std::max(headerLines, static_cast<int>(headings[column].size()));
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
        CArCellFormat last;
        for (int c = 0; c < columns; ++c) {
            if (!visible[static_cast<size_t>(c)]) continue;
            if (contingent && c == 1) PrintNoteRefs("Not");
            const std::vector<CString>& lines = headings[static_cast<size_t>(c)];
            if (!m_rtfMode && lines.empty()) continue;
            const int count = static_cast<int>(lines.size());
            CString text = count >= j ? lines[static_cast<size_t>(count - j)] : CString();
            const CArCellFormat format =
                RepTableStepped(RepTableHeadingFormat(settings, tabell, c), layout.headingStep[static_cast<size_t>(c)]);
            RepTableSetFont(*this, format);
            if (format.m_nSize > largest.m_nSize) largest = format;
            last = format;
            if (text.IsEmpty()) text = " ";
            format.PrintText(*this, text.c_str(), left[static_cast<size_t>(c)], right[static_cast<size_t>(c)] - 2,
                             align[static_cast<size_t>(c)], false);
            printed = true;
        }
        if (!printed) continue;
        // On paper the line is as high as its largest font, whichever
        // column printed last (a column's font may be smaller to keep its
        // words whole); the RTF's paragraph takes its own height.
        if (headingSpacing != -1 || (!m_rtfMode && !RepTableSameHeight(last, largest))) RepTableSetFont(*this, largest);
        NewLine(headingSpacing != -1 ? headingSpacing : 100);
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
        // Each cell's lines: its own, and a text cell's broken where its
        // column ends, so that no text runs into the next column. A cell of
        // fewer lines than the row stands on the row's last lines, as an
        // amount stands beside the last line of its label. (An RTF table
        // cell breaks its own lines.)
        struct RowCell {
            int column;
            CArCellFormat format;
            std::vector<CString> lines;
        };
        std::vector<RowCell> cells;
        size_t rowLines = 1;
        for (int c = 0; c < columns; ++c) {
            if (!visible[static_cast<size_t>(c)]) continue;
            CString value = tabell.GetCellValue(c, r);
            RowCell cell{c, RepTableStepped(RepTableCellFormat(settings, tabell, r, c),
                                            layout.cellStep[static_cast<size_t>(c)]),
                         {}};
            if (cell.format.m_nSize > largest.m_nSize) largest = cell.format;
            if (rad->m_nLineSpacing != -1) lineSpacing = rad->m_nLineSpacing;
            if (m_rtfMode && value.IsEmpty()) value = " ";
            if (RepTableIsLogo(tabell.GetCellText(c, r))) value = " ";
            if (m_rtfMode) {
                cell.format.PrintText(*this, value.c_str(), left[static_cast<size_t>(c)],
                                      right[static_cast<size_t>(c)] - 2, align[static_cast<size_t>(c)],
                                      value.Find('\r') >= 0);
                continue;
            }
            cell.lines = RepTableIsNumberType(tabell.GetCellType(c, r))
                             ? RepTableLines(value)
                             : RepTableWrap(*this, cell.format, value, left[static_cast<size_t>(c)],
                                            right[static_cast<size_t>(c)] - 2);
            rowLines = std::max(rowLines, cell.lines.size());
            cells.push_back(std::move(cell));
        }
        // On paper each line is as high as the row's largest font, whichever
        // cell printed last (a column's font may be smaller to keep its words
        // whole); the RTF's row takes its own height.
        CArCellFormat last = largest;
        if (!m_rtfMode) {
            if (rowLines > 1) KeepLines(static_cast<int>(rowLines));
            for (size_t line = 0; line < rowLines; ++line) {
                if (line > 0) {
                    if (!RepTableSameHeight(last, largest)) RepTableSetFont(*this, largest);
                    last = largest;
                    NewLine(100);
                }
                for (const RowCell& cell : cells) {
                    const size_t first = rowLines - cell.lines.size();
                    if (line < first) continue;
                    const auto c = static_cast<size_t>(cell.column);
                    cell.format.PrintText(*this, cell.lines[line - first].c_str(), left[c], right[c] - 2, align[c],
                                          false);
                    last = cell.format;
                }
            }
        }
        if (lineSpacing != -1 || (!m_rtfMode && !RepTableSameHeight(last, largest))) RepTableSetFont(*this, largest);
        NewLine(lineSpacing != -1 ? lineSpacing : 100);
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
