// CIntMellHavDataHeader: the header of the intra-group balances worksheet:
// its title, voucher number ("Samtrakver. nr."), date, author ("Upprättad
// av"), the voucher's text and its elimination type, shown as a grid of
// four rows and four columns under the group's name, fiscal year and
// amount unit.
//
// The record: title, number, date (YYYY-MM-DD, empty for none), author,
// voucher text, elimination type, i32 voucher text typed (1 when set).
#pragma once

#include "foundation/values/Date.h"
#include "gridprint/grid/GridData2.h"
#include "platform/CString.h"

class CBilIntMellHavTmpl;
class CPCacheFile;
class CRecordReader;

class CIntMellHavDataHeader : public CPGridData2 {
public:
    // The texts of a new worksheet.
    static constexpr const char* kNyTitel = "Specifikation Interna mellanhavanden";
    static constexpr const char* kNyVerText = "Avstämning och eliminering av interna fordringar och skulder";
    static constexpr const char* kNyElimTyp = "Interna fordringar och skulder";
    // The cells the dialog tells apart (data numbers).
    static constexpr int kTitelRow = 0, kTitelCol = 1;
    static constexpr int kNummerRow = 0, kNummerCol = 3;
    static constexpr int kDatumRow = 1, kDatumCol = 2;
    static constexpr int kAvRow = 1, kAvCol = 3;
    static constexpr int kVerTextRow = 3, kVerTextCol = 0;
    static constexpr int kElimTypRow = 3, kElimTypCol = 2;

    // loading: made for the group data file's reader (empty texts, no
    // date); otherwise InitNew.
    explicit CIntMellHavDataHeader(bool loading = false);

    // The defaults of a new worksheet: today's date, the title, the current
    // user's signature, the voucher text and the elimination type.
    void InitNew();
    // The voucher text becomes the elimination type's name unless the user
    // has typed one.
    void FollowType();
    // Copies every field (not the worksheet it belongs to).
    void CopyFrom(const CIntMellHavDataHeader& other);

    void SetTempl(CBilIntMellHavTmpl* templ) { m_pTempl = templ; }

    // The grid ----------------------------------------------------------------------
    int GetRowCount() override { return 4; }
    int GetColumnCount() override { return 4; }
    CString GetCellText(int row, int col) override;
    // Always taken; see the cells above. A new title repaints the document
    // tree's entry and the open window; a new elimination type (other than
    // the old in more than letter case) refreshes the worksheet list, where
    // the worksheet moves to its type's column.
    bool SetCellText(int row, int col, const CString& text) override;
    // The title, date, author, voucher text and elimination type take
    // input; the number too while the group's vouchers are not numbered
    // automatically.
    bool IsCellReadOnly(int row, int col) override;
    int GetCellType(int row, int col) override { return 1; }
    bool IsCellBold(int row, int col) override;
    // The cell's caption (tab-separated captions by row * 4 + column).
    bool GetCellNote(int row, int col, CPCellStyle* style, CString& note) override;
    bool UseKitColumnWidths() override { return false; }
    int GetColumnWidthPercent(int col) override { return 17; }
    int GetStretchColumn() override { return 1; }
    int GetLineSpacing() override { return 180; }
    int GetCellControlId(int row, int col) override;
    // The elimination types' names in catalogue order.
    CString GetChoiceList(int row, int col) override;
    bool GetCoveredCells(int gridRow, int gridCol, CGridRange& range) override;
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override;

    void Save(CPCacheFile& file) const;
    // Reads the record; false, with the file marked damaged and the header
    // as it was, when it cannot.
    bool Load(CRecordReader& in);

    CString m_strTitel;
    CString m_strNummer;
    CPDateEx m_Datum;
    CString m_strUpprattadAv;
    CString m_strVerText;
    CString m_strElimTyp;
    bool m_bVerTextTyped = false;

private:
    // The first cell of the merged range that holds the cell (data
    // numbers).
    static void FirstCell(int& row, int& col);

    CBilIntMellHavTmpl* m_pTempl = nullptr;
};
