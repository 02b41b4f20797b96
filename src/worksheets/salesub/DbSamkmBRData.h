// CDbSamkmBRData: the balance sheet of the worksheet "Försäljning
// dotterföretag/Dotterföretags samtrakmässiga värde": 25 fixed lines, each
// with the subsidiary's amount, the minority, the acquisition elimination,
// the group adjustment and the group value, seven of them sum lines.
//
// The grid (data numbers): row 0 the column titles, row 1 the minority
// percentage, rows 2 to 26 lines 1 to 25. Columns: text, line number,
// "Db efter förd OR", "Minoritet", "Förvärvselim.", "Samtrakjust.",
// "Samtrakm värde", "Fotnot".
//
// The record: i32 the number of lines - 1, the lines, the minority
// percentage (six decimals), the notes.
#pragma once

#include <memory>
#include <vector>

#include "gridprint/grid/GridData2.h"
#include "worksheets/notes/BilNotData.h"
#include "worksheets/salesub/DbSamkmRows.h"

class CBilDbSamkmTempl;
class CBilOwnerDialog;
class CBolag;
class CPCacheFile;
class CRecordReader;

class CDbSamkmBRData : public CPGridData2 {
public:
    enum Kolumn : int { kText, kNr, kDotter, kMinoritet, kForvElim, kJust, kVarde, kFotnot, kKolumner };
    static constexpr int kRubrikRader = 2;
    static constexpr int kLineCount = 25;
    // The minority percentage's cell.
    static constexpr int kMinoritetRow = 1;

    CDbSamkmBRData();
    ~CDbSamkmBRData() override;

    int GetRadCount() const { return static_cast<int>(m_Rader.size()); }
    CDbSamkmBRRad* GetRad(int index) const;
    // The line with the number (1 to 25); none when the table is short.
    CDbSamkmBRRad* GetLine(int number) const { return GetRad(number - 1); }
    CDbSamkmBRRad& AddRad();
    // Appends the 25 lines of a new worksheet.
    void SetDefaultRows();

    // The subsidiary's amounts of the fetched lines, from its column of
    // the company table.
    void FetchFromBolag(const CBolag& bolag);
    // The edited line's group value (a data row), then every sum line;
    // -1.
    int RecalcRow(int gridRow);

    void SetTempl(CBilDbSamkmTempl* templ) { m_pTempl = templ; }
    void SetOwnerDialog(CBilOwnerDialog* dialog) { m_pOwner = dialog; }
    CBilOwnerDialog* GetOwnerDialog() const { return m_pOwner; }
    void DetachDialog() { m_pOwner = nullptr; }
    void TakeContent(CDbSamkmBRData& other);

    // The grid ----------------------------------------------------------------------
    int GetRowCount() override { return GetRadCount() + kRubrikRader; }
    int GetColumnCount() override { return kKolumner; }
    CString GetCellText(int row, int col) override;
    bool GetCellAlign(int row, int col, int& alignment) override;
    bool SetCellText(int row, int col, const CString& text) override;
    bool IsCellReadOnly(int row, int col) override;
    int GetCellType(int row, int col) override { return row == 0 ? 1 : 8; }
    bool UseKitColumnWidths() override { return false; }
    int GetColumnWidthPercent(int col) override;
    int GetStretchColumn() override { return kText; }
    int GetLineSpacing() override { return 190; }
    bool ShowsVerticalLines() override { return false; }
    bool ShowsHorizontalLines() override { return false; }
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override;

    void Save(CPCacheFile& file) const;
    bool Load(CRecordReader& in);

    std::vector<std::unique_ptr<CDbSamkmBRRad>> m_Rader;
    CNum6E m_Minoritet;
    CBilNotData m_Notes;

private:
    CBilOwnerDialog* m_pOwner = nullptr;
    CBilDbSamkmTempl* m_pTempl = nullptr;
};

// The minority percentage as its cell shows it (no grouping).
CString SamkmMinoritetText(const CNum& percent);
