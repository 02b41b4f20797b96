// The annual-report data matrix ("Uppgifter ÅR"): the per-company values the
// report quotes in its notes, as a grid data source.
//
// Rows come from the report's current data document (CRepVisitorMatrix,
// MatrixVisitor.h): one row per matrix field a table or a body text names,
// plus heading, sub-heading, sum and separator rows. Columns: "Text", "Id",
// "Valutatyp", "Samtrak" (the group column), three per matrix company
// (amount in the group's currency, amount in the company's currency,
// adjustment) and "S:a Dotterftg" (the subsidiaries' sum). The matrix
// companies are the parent company and its direct subsidiaries that are not
// associated companies, in the order of the company list.
//
// The matrix works on copies: one working dictionary per company and the
// group's two dictionaries. Nothing reaches the group until
// StoreCompanyValues. Amounts are texts; they are read with the program's
// amount parser, and every computed amount is exact fixed-point arithmetic
// (a rate per currency unit with four decimals; quotients to two decimals
// and products to whole units, halves away from zero).
//
// The grid answers take shown rows and shown columns; the rest of the
// interface takes logical rows and columns.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/values/Num.h"
#include "gridprint/grid/GridData.h"
#include "import/arimport/ImportBokslutDlg.h"
#include "model/company/MatrixIDDictionaryTmp.h"
#include "platform/CString.h"

class CReportRub;
class CSamtrakData;

// An entry of the matrix's document list: a document of the report and the
// row its section starts on. "<Alla>" has first row -1, level -1 and no
// heading. The heading is the report's, not owned.
class CRubrik {
public:
    CString m_strTitle;
    int32_t m_nFirstRow = -1;
    int32_t m_nLevel = -1;
    CReportRub* m_pRub = nullptr;
};

// The sums of one logical column at the sum and part-sum rows; empty at
// every other row. Only the rows that hold a sum are kept (by row), so that
// emptying a column for the next recalculation touches those alone.
class CSumCol {
public:
    // rows rows, none holding a sum.
    void Reset(int rows);
    // Ignored outside the rows.
    void SetAt(int row, const CNum0& value);
    // Null when the row holds no sum.
    const CNum0E* GetAt(int row) const;

private:
    int m_rows = 0;
    std::vector<std::pair<int, CNum0E>> m_sums;
};

class CMatrixData : public CPGridData, public CArMatrixColumns {
public:
    // Column numbers of the fixed columns.
    enum : int { kColText = 0, kColId = 1, kColValutaTyp = 2, kColSamtrak = 3, kFirstCompanyCol = 4 };
    // The command of "Töm kolumn ...".
    static constexpr int kCmdClearColumn = 1649;

    // Builds the matrix of the group (none: an empty matrix): rows from the
    // group's current annual-report document, a working copy of every
    // matrix company's values, copies of the group's two dictionaries. No
    // amount is computed.
    explicit CMatrixData(CSamtrakData* group);
    ~CMatrixData() override;
    CMatrixData(const CMatrixData&) = delete;
    CMatrixData& operator=(const CMatrixData&) = delete;

    // Grid answers (shown rows and columns) -------------------------------------
    int GetRowCount() override;
    int GetColumnCount() override;
    CString GetColumnTitle(int c) override;
    int GetCellType(int r, int c) override;
    CString GetCellText(int r, int c) override;
    // Value entry; true when something was stored.
    bool SetCellText(int r, int c, const CString& text) override;
    bool IsCellReadOnly(int r, int c) override;
    bool IsCellBold(int r, int c) override;
    int GetCellControlId(int r, int c) override;
    CString GetChoiceList(int r, int c) override;
    // "Töm kolumn ..." for company columns.
    void AddCellMenuItems(int r, int c) override;
    int GetFrozenColumnCount() override;
    bool HasColumnHeaders() override { return true; }
    bool AreHeadersBold() override { return true; }
    bool PrintsColumnTitles() override { return true; }
    COLORREF GetCellBackColor(int r, int c) override;
    int GetColumnPercent(int c) override;
    int GetMinColumnWidth(int c) override;
    int GetMaxColumnWidth(int c) override;
    int GetStretchColumn() override { return 0; }
    double GetPrintLineFactor() override { return 1.15; }

    // The menu's target for "Töm kolumn ..." (the matrix window).
    void SetMenuTarget(QWidget* target) { m_pMenuTarget = target; }

    // Logical answers ----------------------------------------------------------
    int GetLogicalRowCount() const { return static_cast<int>(m_ids.size()); }
    // 3 per company + 5.
    int GetLogicalColCount() const { return 3 * GetCompanyCount() + 5; }
    int GetLastCol() const { return GetLogicalColCount() - 1; }
    int GetCompanyCount() const { return static_cast<int>(m_dicts.size()); }
    CString GetLogicalColumnTitle(int c) const;
    CString GetLogicalCellText(int r, int c) const;
    bool IsReadOnly(int r, int c) const;
    bool IsBold(int r, int c) const;
    // The logical row and column of a shown one (0 outside the lists).
    int MapRow(int shownRow) const;
    int MapCol(int shownCol) const;

    // Rows ----------------------------------------------------------------------
    // Appends a row; its number.
    int AddRow(const CString& id, const CString& text, int level, int noSum);
    void RemoveLastRow();
    // Inserts the entry into the document list and records the reset rows.
    void AddRubrik(const CRubrik& rubrik);
    CString GetRowId(int row) const;
    CString GetRowText(int row) const;
    int GetRowLevel(int row) const;
    int GetRowNoSum(int row) const;
    // Text and id of a shown row.
    void GetRowIdAndText(int shownRow, CString& id, CString& text) const;
    // Any row's id equals the id (case not counting).
    bool HasRowId(const CString& id) const;
    // CArMatrixColumns: whether the matrix has a row for the id.
    bool HasColumn(const CString& id) const override { return HasRowId(id); }
    const std::vector<CRubrik>& GetRubriker() const { return m_rubriker; }
    const std::vector<int>& GetResetRows() const { return m_resetRows; }
    // Whether the id is "#SUM#" or "#DELSUM#" (case not counting).
    static bool IsSumId(const CString& id);
    // A row that holds a value: an id that is not a sum id.
    bool IsValueRow(int row) const;

    // Modes and lists -------------------------------------------------------------
    // Previous-year mode; shown rows first to last (see the source); then the
    // sums; then the attached grid repaints.
    void SetMode(bool previousYear, int firstRow, int lastRow, bool contentFilter);
    bool IsPreviousYear() const { return m_bPreviousYear; }
    void SetPrintMode(bool print) { m_bPrintMode = print; }
    bool IsPrintMode() const { return m_bPrintMode; }
    bool RowHasContent(int row, int level, bool first) const;
    // The shown columns for the screen or one print page; the start of the
    // next page, or -1 when this page is the last.
    int SetVisibleColumns(bool printPage, bool adjustment, bool currency, bool idColumn, int start);
    // A list ended by -1; an empty list changes nothing.
    void SetColumnFilter(const int* columns);
    const std::vector<int>& GetShownColumns() const { return m_shownCols; }
    bool IsColumnListOn() const { return m_bColumnListOn; }
    const std::vector<int>& GetShownRows() const { return m_shownRows; }
    bool HasForeignCurrency() const;
    // Takes over the other matrix's values, cells, rows shown, columns
    // shown (not the switch), levels and document list.
    void CopyFrom(const CMatrixData& other);

    // Dictionaries -------------------------------------------------------------
    // The working dictionary of a company column's company, or null.
    CMatrixIDDictionaryTmp* GetCompanyDict(int col) const;
    CMatrixIDDictionaryTmp* GetDict(int company) const;
    CMatrixIDDictionaryTmp* FindParentDict() const;
    CMatrixIDDictionary& GetGroupDict() { return m_groupDict; }
    const CMatrixIDDictionary& GetGroupDict() const { return m_groupDict; }
    CMatrixIDDictionary& GetSubsidiaryDict() { return m_subsidiaryDict; }
    const CMatrixIDDictionary& GetSubsidiaryDict() const { return m_subsidiaryDict; }
    std::vector<CMatrixIDDictionaryTmp*> GetDictList() const;
    // "Ing.BK", "GK" or "Utg.BK" from the group entry's rate type (not set
    // counts as GK); the default for an empty id, no group entry or "Tomt".
    CString GetRateType(const CString& id, const CString& defaultText) const;
    // The same for a stored rate type.
    static CString RateTypeText(int kursTyp, const CString& defaultText);

    // Values (entry, translation, sums) -------------------------------------------
    // Every value row gets a group entry whose unset rate type takes the
    // template's default (GK without one); then every row is translated.
    void PrepareRateTypes(bool toForeign);
    // One side of every company value of the row (-1: every row) from the
    // other: toward the company's currency or toward the group's.
    void Translate(int row, bool toForeign);
    void ComputeGroupColumns(bool previousYear);
    void RecalcSums();
    // The sum of the logical column at the row, or null.
    const CNum0E* GetSum(int col, int row) const;
    // Empties a company column for the year shown; false (nothing done)
    // for the fixed columns and the last.
    bool ClearColumn(int col);
    // Every working dictionary into its company (companies gone are
    // skipped), the group's two copies into the group; the group becomes
    // modified.
    void StoreCompanyValues();
    // The report field names whose values were edited.
    const std::vector<CString>& GetChangedFields() const { return m_changedFields; }
    void AddChangedField(const CString& name) { m_changedFields.push_back(name); }
    void ClearChangedFields() { m_changedFields.clear(); }
    // The field names of every value the import of marked companies brought
    // (the companies' copies marked as imported), both years.
    void AddImportedFields();

    CSamtrakData* GetGroup() const { return m_pGroup; }

protected:
    struct CopyOf {};
    // A matrix of the source's group with the source's rows, values, rows
    // and columns shown and document list (CopyFrom), made without reading
    // the group's report and companies again.
    CMatrixData(const CMatrixData& source, CopyOf);

private:
    // The rate of the company for the row's rate type; false for "Tomt".
    bool RateFor(const CMatrixIDDictionaryTmp& dict, const CString& id, CNum4& rate) const;
    int RateTypeOf(const CString& id) const;
    bool IsForeignCompany(int company) const;
    // Column kind of a company column: 0 amount, 1 currency, 2 adjustment.
    static int CompanyKind(int col) { return (col - kFirstCompanyCol) % 3; }
    static int CompanyOf(int col) { return (col - kFirstCompanyCol) / 3; }
    bool IsCompanyCol(int col) const { return col >= kFirstCompanyCol && col < GetLastCol(); }

    CSamtrakData* m_pGroup = nullptr;
    std::vector<CString> m_texts;
    std::vector<CString> m_ids;
    std::vector<int> m_levels;
    std::vector<uint8_t> m_noSum;
    std::vector<int> m_shownRows;
    std::vector<int> m_shownCols;
    bool m_bColumnListOn = false;
    std::vector<CRubrik> m_rubriker;
    std::vector<int> m_resetRows;
    std::vector<std::unique_ptr<CMatrixIDDictionaryTmp>> m_dicts;
    CMatrixIDDictionary m_groupDict;
    CMatrixIDDictionary m_subsidiaryDict;
    std::vector<CSumCol> m_sums;
    std::vector<CString> m_changedFields;
    bool m_bPreviousYear = false;
    bool m_bPrintMode = false;
    QWidget* m_pMenuTarget = nullptr;
};

// The rebuilds other parts ask for. After a group data file older than the
// foreign amounts was read: the foreign amounts filled from the amounts.
// After the tables were recalculated: the amounts translated from the
// foreign amounts with the current rates, then summed. Both store the
// values into the companies and the group.
void UpdateMatrixForGroup(CSamtrakData& group);
void UpdateMatrixForCompanies(CSamtrakData& group);
