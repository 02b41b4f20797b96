// CDbSakmDataHeader: the header of the worksheet "Försäljning
// dotterföretag/Dotterföretags samtrakmässiga värde": title (also the
// worksheet's name and its voucher's text), amount unit, voucher number,
// date and author, the subsidiary and the date of the balance sheet,
// shown as a grid of four rows and four columns under the parent
// company's name and the group's fiscal year.
#pragma once

#include "foundation/values/Date.h"
#include "gridprint/grid/GridData2.h"
#include "platform/CString.h"

class CBilDbSamkmTempl;
class CPCacheFile;
class CRecordReader;

class CDbSakmDataHeader : public CPGridData2 {
public:
    static constexpr const char* kNyTitel = "Försäljning dotterföretag/Dotterföretags samtrakmässiga värde";
    // The cells the dialog tells apart (data numbers).
    static constexpr int kDatumRow = 1, kDatumCol = 2;
    static constexpr int kDotterRow = 3, kDotterCol = 0;

    // loading: every text empty and both dates unset; otherwise the
    // defaults of a new worksheet.
    explicit CDbSakmDataHeader(bool loading = false);

    // After the header grid reported a change of the cell (data numbers):
    // the subsidiary cell chooses the company of exactly that name (-1 for
    // none); a company found sets the minority percentage (100 minus its
    // share) in both tables.
    void OnCellChanged(CBilDbSamkmTempl* templ, int row, int col);

    void SetTempl(CBilDbSamkmTempl* templ) { m_pTempl = templ; }

    // The grid ----------------------------------------------------------------------
    int GetRowCount() override { return 4; }
    int GetColumnCount() override { return 4; }
    CString GetCellText(int row, int col) override;
    bool SetCellText(int row, int col, const CString& text) override;
    bool IsCellReadOnly(int row, int col) override;
    bool GetCellNote(int row, int col, CPCellStyle* style, CString& note) override;
    bool UseKitColumnWidths() override { return false; }
    int GetColumnWidthPercent(int col) override { return 17; }
    int GetStretchColumn() override { return 1; }
    int GetLineSpacing() override { return 180; }
    int GetCellControlId(int row, int col) override;
    bool ShowsDropDownMark(int row, int col) override;
    // The parent company's direct subsidiaries and sub-groups.
    CString GetChoiceList(int row, int col) override;
    bool GetCoveredCells(int gridRow, int gridCol, CGridRange& range) override;
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override;

    // The record: title, unit, number, date, author, subsidiary id, an
    // empty text, the balance date.
    void Save(CPCacheFile& file) const;
    bool Load(CRecordReader& in);

    CString m_strValCache;  // the last choice list handed to the grid
    CString m_strTitel;
    CString m_strEnhet;
    CString m_strNummer;
    CPDateEx m_Datum;
    CString m_strUpprattadAv;
    CString m_strDotter;  // what was chosen in the subsidiary cell; not stored
    int m_nDotterID = -1;
    CPDateEx m_BokslutDatum;

private:
    // The first cell of the merged range that holds the cell (data
    // numbers).
    static void FirstCell(int& row, int& col);

    CBilDbSamkmTempl* m_pTempl = nullptr;
};
