// CElimDbDataHeader: the header of the worksheet "Eliminering av
// dotterföretagsaktier": its title (also the text of its voucher), the
// amount unit, the voucher number, the date and author, the acquired share
// and the subsidiary, shown as a grid of four rows and four columns under
// the parent company's name and the group's fiscal year.
#pragma once

#include "foundation/values/Date.h"
#include "foundation/values/Num.h"
#include "gridprint/grid/GridData2.h"
#include "platform/CString.h"

class CBilDBTempl;

class CElimDbDataHeader : public CPGridData2 {
public:
    // The title of a new worksheet.
    static constexpr const char* kNyTitel = "Eliminering av dotterföretagsaktier";
    // The message when another worksheet of this type has the subsidiary.
    static constexpr const char* kFinnsRedanText =
        "Blanketten Eliminering av dotterföretagsaktier finns redan för detta bolag. Ytterligare blankett kan inte "
        "skapas.";
    // The cells the dialog tells apart (data numbers).
    static constexpr int kTitelRow = 0, kTitelCol = 1;
    static constexpr int kNummerRow = 0, kNummerCol = 3;
    static constexpr int kDatumRow = 1, kDatumCol = 2;
    static constexpr int kAvRow = 1, kAvCol = 3;
    static constexpr int kAndelRow = 2, kAndelCol = 2;
    static constexpr int kDotterRow = 3, kDotterCol = 0;

    // loading: made for the group data file's reader; otherwise the
    // defaults (InitDefaults).
    explicit CElimDbDataHeader(bool loading = false);

    // Today's date, the new title, the current user's signature, the
    // group's unit, and the share of the subsidiary when it exists.
    void InitDefaults();
    // Copies every field (not the worksheet it belongs to).
    void CopyFrom(const CElimDbDataHeader& other);
    // After the subsidiary's text changed: the company of exactly that name
    // (-1 when none). A company another worksheet of this type has already
    // is refused with a message (-1); otherwise the share becomes the
    // company's.
    void OnSubsidiaryChosen();

    void SetTempl(CBilDBTempl* templ) { m_pTempl = templ; }

    // The grid ----------------------------------------------------------------------
    int GetRowCount() override { return 4; }
    int GetColumnCount() override { return 4; }
    CString GetCellText(int row, int col) override;
    bool SetCellText(int row, int col, const CString& text) override;
    bool IsCellReadOnly(int row, int col) override;
    int GetCellType(int row, int col) override { return 1; }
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

    CString m_strValCache;  // the last choice list built for the subsidiary cell
    CString m_strTitel;
    CString m_strEnhet;
    CString m_strNummer;
    CPDateEx m_Datum;
    CString m_strUpprattadAv;
    CNum6E m_Andel;
    CString m_strDotter;
    int m_nDotterID = -1;

private:
    // The first cell of the merged range that holds the cell (data
    // numbers).
    static void FirstCell(int& row, int& col);

    CBilDBTempl* m_pTempl = nullptr;
};
