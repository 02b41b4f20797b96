// The Excel connection and the Excel writer of the table export. No
// spreadsheet program is involved: the connection holds a workbook in memory
// that the writer fills with the calls, order and values a spreadsheet was
// once driven with, and SaveAs writes it as an .xlsx file. Destroying the
// connection discards an unsaved workbook.
//
// Rows and columns are counted from 1.
#pragma once

#include <memory>

#include "gridprint/export/Workbook.h"
#include "platform/CString.h"

// Answers of StartExcel.
enum StartExcelResult : int {
    kExcelStarted = 0,
    kExcelAlreadyStarted = 1,
    kExcelCannotStart = 2,  // kept for callers; a workbook in memory always starts
    kExcelTooOld = 5,
};

class CXLPrint {
public:
    CXLPrint() = default;
    CXLPrint(const CXLPrint&) = delete;
    CXLPrint& operator=(const CXLPrint&) = delete;
    virtual ~CXLPrint() = default;

    // Creates the connection's one workbook (holding "Blad1").
    int StartExcel();
    bool IsStarted() const { return m_oWorkbook != nullptr; }

    // The A1-style address of a cell: columns A to Z, then AA, AB, ... ZZ.
    static CString GetCellAddress(int column, int row);

    const CWorkbook* GetWorkbook() const { return m_oWorkbook.get(); }

protected:
    std::unique_ptr<CWorkbook> m_oWorkbook;
    double m_excelVersion = 0;
    int m_currentRow = 1;
    int m_highestColumn = 0;
};

class CPExcel : public CXLPrint {
public:
    // Starts the workbook (false when this connection has one already) and
    // sets the first sheet's orientation (2 landscape, else portrait).
    bool OpenWorkbook(int orientation);
    void SetPageOrientation(int orientation);
    // Appends sheets "Blad2", "Blad3", ... until there are n.
    void EnsureSheetCount(int n);
    // Makes sheet number (from 1) current and, with a name, names it; a name
    // the file format refuses (empty, an apostrophe at an end, a character
    // of []:*?/\, over 31 characters, or another sheet's name in any letter
    // case) leaves the sheet's name as it was. Restarts at row 1.
    void SelectSheet(int number, const char* name);

    // A cell of the current row. A leading "'" marks a text and is not kept;
    // a number written with '.' becomes a number, a date YYYY-MM-DD a date,
    // anything else a text.
    bool SetCell(int column, const CString& text);
    // A number cell of the current row.
    bool SetNumber(int column, double value);
    bool SetWrapText(int row, int column);
    bool SetBold(int firstRow, int firstColumn, int lastRow, int lastColumn);
    bool SetRangeFont(const CString& fontName, int size, int firstRow, int firstColumn, int lastRow,
                      int lastColumn);
    // 0 left, 1 centre, 2 right, any other value general; -1 leaves the
    // cells alone.
    bool SetAlignment(int column, int firstRow, int lastRow, int alignment);
    // "@" for texts (type 1), "#,##0" for whole amounts (8), "#,##0.00" for
    // amounts with two decimals (10); empty for the rest.
    static CString GetNumberFormat(int type);
    bool SetNumberFormat(int column, int firstRow, int lastRow, int type);
    // The width in twips, kept as characters of the standard font
    // (pixels / 6 at the screen's resolution).
    bool SetSheetColumnWidth(int column, int twips);
    // Fits the column to the longest text its cells show.
    bool AutoFitColumn(int column);
    // Row 1 repeats at the top of every printed page.
    void SetPrintTitleRows();
    // The page header; each part begins with its font code. The centre is
    // cut to 50 characters; when the header with its "&L", "&C" and "&R"
    // codes would exceed the 255 characters a header holds, left and right
    // are left out. The top margin makes room for the header's lines.
    void SetPageHeader(const CString& left, const CString& centre, const CString& right);
    // Writes the workbook as an .xlsx file, beside the target first and then
    // over it, so a failure leaves an earlier file whole and no partial file.
    // No cell can be written afterwards.
    [[nodiscard]] bool SaveAs(const CString& path);

    int GetCurrentRow() const { return m_currentRow; }
    void NextRow() { ++m_currentRow; }
    int GetCurrentSheet() const { return m_currentSheet; }

private:
    CWorksheet* Sheet();

    bool m_sheetsHeld = false;
    int m_currentSheet = -1;  // index into the workbook's sheets
};

// The characters a page header takes for the sheet's own: "&" starts a
// header code, so a name or title put into a header has every "&" doubled.
CString EscapeHeaderText(const CString& text);
