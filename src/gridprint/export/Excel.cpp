/*
 * Fills a workbook in memory and writes it out as an xlsx file at the end. OpenWorkbook comes
 * first; SelectSheet then chooses the sheet and goes back to row 1, and SetCell and SetNumber
 * write to the current row of that sheet. Callers count rows and columns from 1, the sheet's
 * containers from 0, so the methods subtract one. Sheet() is the common gate: when it gives null,
 * the calls that need a sheet do nothing or return false. SaveAs shuts that gate, so all content
 * has to be in place before it.
 */
#include "gridprint/export/Excel.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "foundation/env/ScreenMetrics.h"
#include "foundation/env/TraceLog.h"
#include "foundation/format/StrUtil.h"
#include "printroad/device/PrintDevice.h"
#include "foundation/files/ReplacingFile.h"
#include "platform/FileSystem.h"
#include "platform/CharCase.h"

namespace {

// This and the next are Excel's own limits for a sheet name and for a page header with its codes.
constexpr int kMaxSheetName = 31;
constexpr int kMaxHeader = 255;
constexpr int kMaxHeaderCentre = 50;
constexpr double kHeaderLinePoints = 13;


// A number as the spreadsheet reads it from a cell: an optional '-', digits
// and an optional '.' with digits.
bool ParsePointNumber(const CString& text, double& value) {
    // Accepts "-12.50" but refuses "+5", ".5", "5." and "1e3", which then remain text. On refusal
    // value is left untouched.
    const char* p = text.c_str();
    const char* start = p;
    if (*p == '-') ++p;
    if (!cp1252::IsDigit(*p)) return false;
    while (cp1252::IsDigit(*p)) ++p;
    if (*p == '.') {
        ++p;
        if (!cp1252::IsDigit(*p)) return false;
        while (cp1252::IsDigit(*p)) ++p;
    }
    if (*p) return false;
    // The whole text has been checked by now, so strtod needs no end pointer.
    value = std::strtod(start, nullptr);
    return true;
}

// 2000 is a leap year by the last test, 1900 is not.
bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// YYYY-MM-DD of a real date the spreadsheet can hold (from 1900).
bool ParseIsoDate(const CString& text, double& packed) {
    // The length test comes first, so that the fixed positions used below exist.
    if (text.GetLength() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!cp1252::IsDigit(text[i])) return false;
    const int year = std::atoi(text.Left(4).c_str());
    const int month = std::atoi(text.Mid(5, 2).c_str());
    const int day = std::atoi(text.Mid(8, 2).c_str());
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1900 || month < 1 || month > 12 || day < 1) return false;
    const int last = kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    if (day > last) return false;
    // The decimal digits of the date, not a count of days: 2024-02-29 gives 20240229.
    packed = year * 10000.0 + month * 100 + day;
    return true;
}

// self is the index of the sheet being renamed, which may keep its own name; -1 compares against
// all sheets. Case is ignored, so "blad1" collides with "Blad1".
bool IsUsableSheetName(const CString& name, const CWorkbook& book, int self) {
    if (name.IsEmpty() || name.GetLength() > kMaxSheetName) return false;
    if (name[0] == '\'' || name[name.GetLength() - 1] == '\'') return false;
    if (name.FindOneOf("[]:*?/\\") >= 0) return false;
    for (int i = 0; i < static_cast<int>(book.sheets.size()); ++i)
        if (i != self && book.sheets[static_cast<size_t>(i)].name.CompareNoCase(name) == 0) return false;
    return true;
}

}  // namespace

// The connection ---------------------------------------------------------------

int CXLPrint::StartExcel() {
    // A workbook that exists already is left as it is, and OpenWorkbook then returns false.
    if (m_oWorkbook) return kExcelAlreadyStarted;
    m_oWorkbook = std::make_unique<CWorkbook>();
    m_excelVersion = 16;
    return kExcelStarted;
}

CString CXLPrint::GetCellAddress(int column, int row) {
    if (column < 1) return CString();
    // Column 28 gives k = 27: 27 / 26 - 1 = 0 is 'A' and 27 % 26 = 1 is 'B', so "AB". Two letters
    // reach as far as column 702, "ZZ".
    const int k = column - 1;
    CString letters;
    if (k / 26 > 0) letters += static_cast<char>('A' + k / 26 - 1);
    letters += static_cast<char>('A' + k % 26);
    return FormatString("%s%d", letters, row);
}

// The writer ----------------------------------------------------------------------

CWorksheet* CPExcel::Sheet() {
    // The pointer returned leads into a vector, so it must not be kept across EnsureSheetCount,
    // which may move the sheets.
    if (!m_oWorkbook || !m_sheetsHeld || m_currentSheet < 0 ||
        m_currentSheet >= static_cast<int>(m_oWorkbook->sheets.size()))
        return nullptr;
    return &m_oWorkbook->sheets[static_cast<size_t>(m_currentSheet)];
}

bool CPExcel::OpenWorkbook(int orientation) {
    if (StartExcel() != kExcelStarted) return false;
    // Both members must be set before SetPageOrientation, which reaches the sheet through Sheet().
    m_sheetsHeld = true;
    m_currentSheet = 0;
    SetPageOrientation(orientation);
    return true;
}

void CPExcel::SetPageOrientation(int orientation) {
    // 2 is landscape; every other value turns it off.
    if (CWorksheet* sheet = Sheet()) sheet->landscape = orientation == 2;
}

void CPExcel::EnsureSheetCount(int n) {
    if (!m_oWorkbook || !m_sheetsHeld) return;
    std::vector<CWorksheet>& sheets = m_oWorkbook->sheets;
    // Only adds sheets: a workbook that has n or more stays unchanged.
    while (static_cast<int>(sheets.size()) < n) {
        // A default name another sheet has taken already is skipped.
        for (int number = static_cast<int>(sheets.size()) + 1;; ++number) {
            // With two sheets, one of them named "Blad3", the count starts at 3, finds that name
            // taken and settles on "Blad4".
            const CString name = FormatString("Blad%d", number);
            if (IsUsableSheetName(name, *m_oWorkbook, -1)) {
                sheets.emplace_back(name);
                break;
            }
        }
    }
}

void CPExcel::SelectSheet(int number, const char* name) {
    if (!m_oWorkbook || !m_sheetsHeld || number < 1 || number > static_cast<int>(m_oWorkbook->sheets.size()))
        return;
    // Set before the renaming, because Sheet() and the name test below both work on the current
    // sheet. A refused name does not undo the selection.
    m_currentSheet = number - 1;
    if (name) {
        WriteTraceLog(FormatString("CPExcel::SelectSheet SetName '%s' ...", name));
        if (IsUsableSheetName(name, *m_oWorkbook, m_currentSheet)) {
            Sheet()->name = name;
            WriteTraceLog(FormatString("CPExcel::SelectSheet SetName '%s' OK.", name));
        } else {
            WriteTraceLog(FormatString("CPExcel::SelectSheet SetName '%s' refused, the sheet keeps '%s'.", name,
                                       Sheet()->name));
        }
    }
    // Starts over even when the same sheet is selected again, so later cells overwrite from the
    // top row.
    m_currentRow = 1;
    m_highestColumn = 0;
}

bool CPExcel::SetCell(int column, const CString& text) {
    CWorksheet* sheet = Sheet();
    if (!sheet || column < 1 || m_currentRow < 1) return false;
    const int row = m_currentRow - 1;
    const int col = column - 1;
    double value = 0;
    // The order of the tests decides the kind of cell. A leading apostrophe forces text and is
    // itself dropped: "'007" is stored as the text 007, while "007" would become the number 7.
    if (!text.IsEmpty() && text[0] == '\'') {
        // The mark alone leaves the cell empty.
        if (text.GetLength() > 1) sheet->SetText(row, col, text.Mid(1));
    } else if (ParsePointNumber(text, value)) {
        return SetNumber(column, value);
    } else if (ParseIsoDate(text, value)) {
        CWorkbookCell& cell = sheet->Cell(row, col);
        cell.kind = CWorkbookCell::kDate;
        cell.number = value;
    } else {
        sheet->SetText(row, col, text);
    }
    m_highestColumn = std::max(m_highestColumn, column);
    return true;
}

bool CPExcel::SetNumber(int column, double value) {
    CWorksheet* sheet = Sheet();
    if (!sheet || column < 1 || m_currentRow < 1) return false;
    CWorkbookCell& cell = sheet->Cell(m_currentRow - 1, column - 1);
    // Only kind and number are written, so bold or wrap flags set earlier stay.
    cell.kind = CWorkbookCell::kNumber;
    cell.number = value;
    m_highestColumn = std::max(m_highestColumn, column);
    return true;
}

bool CPExcel::SetWrapText(int row, int column) {
    CWorksheet* sheet = Sheet();
    if (!sheet || row < 1 || column < 1) return false;
    sheet->Cell(row - 1, column - 1).flags |= CWorkbookCell::kWrap;
    return true;
}

bool CPExcel::SetBold(int firstRow, int firstColumn, int lastRow, int lastColumn) {
    CWorksheet* sheet = Sheet();
    if (!sheet || firstRow < 1 || firstColumn < 1) return false;
    // Both ends are included; a last row or column before the first marks nothing and still counts
    // as success.
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstColumn; c <= lastColumn; ++c) sheet->Cell(r - 1, c - 1).flags |= CWorkbookCell::kBold;
    return true;
}

bool CPExcel::SetRangeFont(const CString& fontName, int size, int firstRow, int firstColumn, int lastRow,
                           int lastColumn) {
    CWorksheet* sheet = Sheet();
    if (!sheet) return false;
    sheet->fonts.push_back({firstRow - 1, firstColumn - 1, lastRow - 1, lastColumn - 1, fontName,
                            static_cast<double>(size)});
    return true;
}

bool CPExcel::SetAlignment(int column, int firstRow, int lastRow, int alignment) {
    CWorksheet* sheet = Sheet();
    if (!sheet) return false;
    // -1 adds no entry, unlike other values outside 0 to 2, which are recorded as 3.
    if (alignment == -1) return true;
    const int value = alignment >= 0 && alignment <= 2 ? alignment : 3;  // 3: general
    sheet->alignments[column - 1].push_back({firstRow - 1, lastRow - 1, value, CString()});
    return true;
}

// An empty result means that the type has no format of its own; SetNumberFormat then records
// nothing and still returns true. With "#,##0.00" an amount of 1234.5 shows two decimals and a
// grouping mark.
CString CPExcel::GetNumberFormat(int type) {
    switch (type) {
    case 1:
        return "@";
    case 8:
        return "#,##0";
    case 10:
        return "#,##0.00";
    default:
        return CString();
    }
}

bool CPExcel::SetNumberFormat(int column, int firstRow, int lastRow, int type) {
    CWorksheet* sheet = Sheet();
    if (!sheet) return false;
    const CString format = GetNumberFormat(type);
    if (!format.IsEmpty()) sheet->numberFormats[column - 1].push_back({firstRow - 1, lastRow - 1, 0, format});
    return true;
}

bool CPExcel::SetSheetColumnWidth(int column, int twips) {
    CWorksheet* sheet = Sheet();
    if (!sheet || column < 1) return false;
    // There are 1440 twips to an inch, and a width unit is taken as 6 pixels: at 96 pixels per
    // inch, 1440 twips are 96 pixels and a width of 16.
    const int pixels = MulDiv(twips, GetScreenPixelsPerInchX(), 1440);
    sheet->columnWidths[column - 1] = pixels / 6.0;
    return true;
}

bool CPExcel::AutoFitColumn(int column) {
    CWorksheet* sheet = Sheet();
    if (!sheet || column < 1) return false;
    int longest = 0;
    // Counts characters of the text as shown, in the rows present now, so this belongs after the
    // column has been filled. It replaces a width set earlier.
    for (int r = 0; r < sheet->RowCount(); ++r) longest = std::max(longest, sheet->ShownText(r, column - 1).GetLength());
    // One character more than the longest text; an empty column keeps its
    // width.
    if (longest > 0) sheet->columnWidths[column - 1] = longest + 1;
    return true;
}

void CPExcel::SetPrintTitleRows() {
    if (CWorksheet* sheet = Sheet()) sheet->repeatFirstRow = true;
}

void CPExcel::SetPageHeader(const CString& left, const CString& centre, const CString& right) {
    CWorksheet* sheet = Sheet();
    if (!sheet) return;
    CString l = left;
    CString c = centre.Left(kMaxHeaderCentre);
    CString r = right;
    // The header holds its three section codes as well.
    if (l.GetLength() + c.GetLength() + r.GetLength() + 6 > kMaxHeader) {
        l.Empty();
        r.Empty();
    }
    int lines = 1;
    for (int i = 0; i < l.GetLength(); ++i)
        if (l[i] == '\n') ++lines;
    // Has to follow the length test, which may have emptied the left part.
    if (l.IsEmpty()) lines = 2;
    // Only line breaks in the left part count: two of them make three lines, 39 points below the
    // header margin. An empty left part gets 26.
    sheet->topMarginPoints = sheet->headerMarginPoints + kHeaderLinePoints * lines;
    sheet->headerCentre = c;
    sheet->headerLeft = l;
    sheet->headerRight = r;
    sheet->hasHeader = true;
}

bool CPExcel::SaveAs(const CString& path) {
    // From here on Sheet() gives null, even if saving fails. The workbook itself stays, so SaveAs
    // can be tried again.
    m_sheetsHeld = false;
    bool saved = false;
    if (m_oWorkbook) {
        CReplacingFile file;
        if (file.Open(path)) {
            if (!WriteWorkbookXlsx(*m_oWorkbook, filesys::ToNative(file.GetWriterPath().view()).c_str()))
                file.SetFailed();
            saved = file.Commit();
        }
    }
    if (!saved) WriteTraceLog("Error in m_oWorkbook.SaveAs");
    return saved;
}

// '&' starts a code in a header, so "R&D" would print the date after the R; doubled, it prints as
// itself. SetPageHeader does not do this, so texts go through here first, and the added characters
// count towards its limit.
CString EscapeHeaderText(const CString& text) {
    CString out = text;
    out.Replace("&", "&&");
    return out;
}
