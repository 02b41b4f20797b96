// CBilForvarvHeader: the header of the acquisition analysis: its title
// under the amount unit, the date of the last change, who prepared it, the
// parent company, the tax rate, the subsidiary with the share acquired and
// the acquisition date, shown as a grid of four rows and four columns with
// a caption in every cell that has a value.
//
// The subsidiary is chosen by name in its cell; the choice takes the
// company's share and acquisition date. A share outside 0 to 100 is
// warned about and kept.
//
// The record: title, unit, date, prepared by, tax rate (two decimals), i32
// company id, share (six decimals), acquisition date (dates YYYY-MM-DD,
// empty for none). The company text and the choice list are not stored.
#pragma once

#include "foundation/values/Date.h"
#include "foundation/values/Num.h"
#include "gridprint/grid/GridData2.h"
#include "platform/CString.h"

class CBilForvarvTempl;
class CBolag;
class CPCacheFile;
class CRecordReader;

class CBilForvarvHeader : public CPGridData2 {
public:
    // The title of a new worksheet.
    static constexpr const char* kNyTitel = "Förvärvsanalys";
    // The warning for a share outside 0 to 100.
    static constexpr const char* kAndelVarning = "Andel måste ligga mellan 0 och 100%";
    // The cells the dialog and the worksheet tell apart (data numbers).
    static constexpr int kTitelRow = 0, kTitelCol = 1;
    static constexpr int kDatumRow = 1, kDatumCol = 2;
    static constexpr int kSkattRow = 2, kSkattCol = 2;
    static constexpr int kBolagRow = 3, kBolagCol = 0;
    static constexpr int kAndelRow = 3, kAndelCol = 2;
    static constexpr int kForvDatumRow = 3, kForvDatumCol = 3;

    // loading: everything empty, no company, for the group data file's
    // reader; otherwise InitNew.
    explicit CBilForvarvHeader(bool loading = false);

    // The defaults of a new worksheet: the title, the group's amount unit,
    // today's date, the current user's signature and the group's tax rate
    // of the fiscal year (empty without a group).
    void InitNew();
    void SetTempl(CBilForvarvTempl* templ) { m_pTempl = templ; }

    // Takes the company's share and, when it is set, its acquisition date;
    // nothing for none.
    void SetBolag(const CBolag* company);
    // After a change of the cell (data numbers): for the company cell the
    // company of that exact name becomes the subsidiary (-1 and nothing
    // copied when no company has the name). Returns -1.
    int OnBolagCellChanged(int row, int col);
    // The names of the parent company's direct subsidiaries, each followed
    // by a line feed, in the order of the company list.
    static CString GetDotterBolagList();

    // The grid ----------------------------------------------------------------------
    int GetRowCount() override { return 4; }
    int GetColumnCount() override { return 4; }
    CString GetCellText(int row, int col) override;
    // Always taken; a cell without an input is left alone.
    bool SetCellText(int row, int col, const CString& text) override;
    bool IsCellReadOnly(int row, int col) override;
    bool IsCellBold(int row, int col) override;
    // The caption of every cell that has a value.
    bool GetCellNote(int row, int col, CPCellStyle* style, CString& note) override;
    int GetCellControlId(int row, int col) override;
    CString GetChoiceList(int row, int col) override;
    bool UseKitColumnWidths() override { return false; }
    int GetColumnWidthPercent(int col) override { return 17; }
    int GetStretchColumn() override { return 1; }
    int GetLineSpacing() override { return 180; }
    bool ShowsVerticalLines() override { return false; }
    bool ShowsHorizontalLines() override { return false; }
    bool GetCoveredCells(int gridRow, int gridCol, CGridRange& range) override;
    // A closed grid of solid lines.
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override;

    void Save(CPCacheFile& file) const;
    // Reads the record; false, with the file marked damaged and the header
    // as it was, when it cannot.
    bool Load(CRecordReader& in);

    CString m_strVal;
    CString m_strTitel;
    CString m_strEnhet;
    CPDateEx m_Datum;
    CString m_strUpprattadAv;
    CNum2E m_Skattesats;
    CString m_strBolag;
    int m_nBolagID = -1;
    CNum6E m_Andel;
    CPDateEx m_ForvDatum;

private:
    // The first cell of the merged range that holds the cell.
    static void FirstCell(int& row, int& col);

    CBilForvarvTempl* m_pTempl = nullptr;
};
