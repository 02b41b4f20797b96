// CBilAvstEKDataHeader: the header of the equity reconciliation: the title
// under the amount unit, the date of the last change and who prepared the
// worksheet, the group's name and fiscal year, shown as a grid of three
// rows and four columns, every cell boxed.
//
// The record: unit text, date (YYYY-MM-DD, empty for none), prepared by,
// the group's name and an empty text (read and dropped).
#pragma once

#include "foundation/values/Date.h"
#include "gridprint/grid/GridData2.h"
#include "platform/CString.h"

class CPCacheFile;
class CRecordReader;

class CBilAvstEKDataHeader : public CPGridData2 {
public:
    // The title of the worksheet.
    static constexpr const char* kTitel = "Avstämning eget kapital";
    // The cells the dialog tells apart (data numbers).
    static constexpr int kDatumRow = 1, kDatumCol = 2;
    static constexpr int kAvRow = 1, kAvCol = 3;

    // Takes the open group's name.
    CBilAvstEKDataHeader();

    // Today's date, the current user's signature and the group's amount
    // unit.
    void InitDefaults();

    // The grid ----------------------------------------------------------------------
    int GetRowCount() override { return 3; }
    int GetColumnCount() override { return 4; }
    CString GetCellText(int row, int col) override;
    // The date and the author; every other cell is refused.
    bool SetCellText(int row, int col, const CString& text) override;
    bool IsCellReadOnly(int row, int col) override;
    bool IsCellBold(int row, int col) override;
    // The captions "Belopp anges i", "Datum", "Upprättad av", "Samtrak" and
    // "Räkenskapsår".
    bool GetCellNote(int row, int col, CPCellStyle* style, CString& note) override;
    bool UseKitColumnWidths() override { return false; }
    int GetColumnWidthPercent(int col) override { return 17; }
    int GetStretchColumn() override { return 1; }
    int GetLineSpacing() override { return 180; }
    bool ShowsVerticalLines() override { return false; }
    bool ShowsHorizontalLines() override { return false; }
    bool GetCoveredCells(int gridRow, int gridCol, CGridRange& range) override;
    // Every cell boxed by solid lines.
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override;

    void Save(CPCacheFile& file) const;
    // Reads the record; false, with the file marked damaged and the header
    // as it was, when it cannot.
    bool Load(CRecordReader& in);

    CString m_strEnhet;
    CPDateEx m_Datum;
    CString m_strUpprattadAv;
    CString m_strNamn;
};
