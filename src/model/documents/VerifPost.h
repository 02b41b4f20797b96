// CVerifPost: a group voucher: booking rows against rows of the group
// table, made by a consolidation worksheet or typed in the voucher dialog.
// It is a document of the worksheet store (type 1 simple, 2 with opening
// and closing balances) and has a grid part, CVerifGridData, which shows and
// edits its rows in a grid and prints them.
//
// The voucher record in the group data file: the document record (from
// version 5), the number as text (from version 30; older files store an
// i32), i32 elimination type, the description and the second text, the
// third text (from version 20), i32 worksheet id (from version 11), i32 the
// index of the last row, the row records, i32 balance form, 1 when set
// (from version 18).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "gridprint/grid/GridData2.h"
#include "model/documents/DocTempl.h"
#include "model/documents/VerifRad.h"

class CVerifPost;

// The grid of a voucher. Simple voucher: "Tablårad", "Debet", "Kredit",
// "Företag"; with balances: "Tablårad", "IB Debet", "IB Kredit", "Debet",
// "Kredit", "UB Debet", "UB Kredit", "Företag". The line after the last row
// is the new-row line: it shows empty, and text typed into it adds a row.
class CVerifGridData : public CPGridData2 {
public:
    // The cell controls of the voucher grid.
    static constexpr int kEditControl = kGrid2EditControl;
    static constexpr int kComboListControl = 59756;
    // The line in the row-code choice list between the rows of the
    // elimination type and the other rows; choosing it changes nothing.
    static CString DashedLine();

    explicit CVerifGridData(CVerifPost& post) : m_post(post) {}

    int GetRowCount() override;
    int GetColumnCount() override;
    CString GetCellText(int row, int col) override;
    bool SetCellText(int row, int col, const CString& text) override;
    // The last row, added by a text stored on the new-row line, goes again.
    bool RemoveAppendedRow(int row) override;
    bool IsCellReadOnly(int row, int col) override;
    CString GetColumnTitle(int col) override;
    bool HasTitleRow() override { return true; }
    bool PrintsTitleRow() override { return true; }
    int GetCellType(int row, int col) override;
    bool UseKitColumnWidths() override { return false; }
    int GetColumnWidthPercent(int col) override;
    int GetStretchColumn() override { return 0; }
    int GetCellControlId(int row, int col) override;
    CString GetChoiceList(int row, int col) override;
    int GetLineSpacing() override { return 140; }

    // The column's place among the row's fields.
    enum Field { kRadId, kIBDebet, kIBKredit, kDebet, kKredit, kUBDebet, kUBKredit, kBolag };
    Field FieldOf(int col) const;

private:
    CVerifPost& m_post;
};

class CVerifPost : public CDocTempl {
public:
    // A new empty voucher: texts empty, elimination type -1, worksheet id
    // -1, no rows, flags clear.
    explicit CVerifPost(bool balansForm = false);
    // An empty voucher, then Copy.
    CVerifPost(const CVerifPost& other);
    ~CVerifPost() override;

    // Deletes the rows, then copies number, elimination type, the three
    // texts, worksheet id, document id, every row, balance form and
    // single-company flag.
    void Copy(const CVerifPost& other);
    // Number and texts emptied, elimination type and worksheet id -1, rows
    // deleted.
    void Clear();

    int GetRowCount() const { return static_cast<int>(m_Rader.size()); }
    // The row at index; none outside the rows.
    CVerifRad* GetRad(int index) const;
    // Appends a new empty row (or the row given).
    CVerifRad& AddRad();
    CVerifRad& AddRad(std::unique_ptr<CVerifRad> row);
    void RemoveAllRader() { m_Rader.clear(); }
    // Deletes the row at index; nothing outside the rows.
    void RemoveRad(int index);

    // Some row's code equals the text (any case); false for an empty text.
    bool HasRadID(const char* code) const;
    // The id is -1 or some row has it.
    bool HasBolag(int companyId) const;
    // Deletes every row without a debit or credit amount.
    void RemoveEmptyRows();
    // The debit (credit) of the rows in the income statement.
    CNum0 GetDebetSumma() const;
    CNum0 GetKreditSumma() const;
    // Debit sum - credit sum of every row into difference; true when it is
    // valid and 0. Opening amounts take no part.
    bool GetSumma(CNum0& difference) const;
    bool IsBalanced() const;
    // "Transaktionen balanserar inte (differens %s %s)." with the difference
    // and the display text of the group's unit.
    void CheckBalans(CString& text, const CNum& difference) const;
    // SetBolag on every row, then the grid is redrawn.
    void SetBolagAllaRader(const char* name);

    // The document -------------------------------------------------------------
    std::unique_ptr<CDocTempl> Clone(const CDocCopyOptions&) const override { return nullptr; }
    void Save(CPCacheFile& file) const override;
    bool Load(CRecordReader& in) override;
    int GetTyp() const override { return m_bBalansForm ? kTypBalansVerif : kTypEnkelVerif; }
    CString GetNamn() const override { return m_strText; }
    void OnRadIDDeleted(const CString& code) override {}
    // The voucher dialog of the worksheets; none until they install it.
    CPDialog* CreateDialog(QWidget* parent, int mode) override;
    void Notify(int argument) override {}
    void DetachWindow() override;
    // -1 gives false, any other id HasBolag.
    bool AffectsBolag(int companyId) const override;
    void SetNummer(const CString& text) override { m_strNummer = text; }
    CString GetNummer() const override { return m_strNummer; }
    // The column of the elimination type; -1 when no type has that id.
    int GetElimKolumn() const override;
    // The voucher prints its grid.
    int Print(int param) override;

    CVerifGridData& GetGridData() { return m_GridData; }

    // The least number of bytes a record of the version takes.
    static unsigned MinRecordBytes(int version);

    CString m_strNummer;
    int m_nElimTyp = -1;
    CString m_strText;       // the description
    CString m_strText2;
    CString m_strText3;
    int m_nWorksheetID = -1;
    // All rows share the first row's company; only that one can be edited.
    bool m_bSingleCompany = false;
    // Clear: a simple voucher (type 1); set: with opening and closing
    // balances (type 2).
    bool m_bBalansForm = false;
    // The company choices of the grid in place of the group's list; empty
    // for the group's.
    CString m_strBolagLista;

private:
    std::vector<std::unique_ptr<CVerifRad>> m_Rader;
    CVerifGridData m_GridData{*this};
};

// The voucher dialog of the consolidation worksheets, made on a voucher
// (null parent: its own window) in a mode. Installed by the worksheets;
// empty: no dialog.
using CVerifDialogFactory = std::function<CPDialog*(CVerifPost& post, QWidget* parent, int mode)>;
CVerifDialogFactory SetVerifDialogFactory(CVerifDialogFactory factory);
