// CKontoSaldoData: the imported accounts of one company as the review
// grid shows and prints them: account, base account, debit and credit of
// the current and the previous year, and the company-table row the balance
// goes to. Only the base account can be changed, and not in view mode.
#pragma once

#include <functional>
#include <memory>

#include "gridprint/grid/GridData2.h"
#include "model/accounts/KontoHanterare.h"
#include "model/company/ArRef.h"

class CBolag;

class CKontoSaldoData : public CPGridData2 {
public:
    // The on-screen width of the previous-year columns, in pixels.
    static constexpr int kFgTitleWidth = 124;
    enum Column : int { kKonto, kBaskonto, kDebet, kKredit, kFgDebet, kFgKredit, kOverforing, kColumnCount };

    explicit CKontoSaldoData(bool readOnly);
    ~CKontoSaldoData() override;

    CKontoHanterare& GetKonton() { return m_Konton; }
    CArRefHanterare& GetArRefs() { return m_ArRefs; }
    void SetBolag(CBolag* company) { m_pBolag = company; }
    CBolag* GetBolag() const { return m_pBolag; }
    bool IsReadOnly() const { return m_bReadOnly; }
    // Columns 4 and 5 (the previous year) are shown.
    void SetShowPreviousYear(bool show) { m_bShowFg = show; }
    bool ShowsPreviousYear() const { return m_bShowFg; }
    void SetPrinting(bool printing) { m_bPrinting = printing; }
    // Told of a typed base account that the chart lacks (the row and the
    // number as typed), which SetCellText refuses.
    void SetRefusalListener(std::function<void(int row, const CString& typed)> listener) {
        m_refused = std::move(listener);
    }

    // Every base account of the list's chart type as "%d %s", separated by
    // tabs.
    CString GetComboList();

    int GetRowCount() override;
    int GetColumnCount() override { return kColumnCount; }
    CString GetCellText(int row, int col) override;
    bool SetCellText(int row, int col, const CString& text) override;
    bool IsCellReadOnly(int row, int col) override;
    CString GetColumnTitle(int col) override;
    bool HasTitleRow() override { return true; }
    // The titles print in the page header, on every page.
    bool PrintsTitleRow() override { return false; }
    int GetTitleAlign(int col) override;
    int GetCellType(int row, int col) override;
    bool IsTitleBold() override { return true; }
    bool UseKitColumnWidths() override { return false; }
    int GetColumnWidthPercent(int col) override;
    int GetColumnMinWidth(int col) override;
    int GetColumnMaxWidth(int col) override;
    COLORREF GetCellTextColour(int row, int col) override;
    int GetStretchColumn() override { return kOverforing; }
    int GetCellControlId(int row, int col) override;
    CString GetChoiceList(int row, int col) override;
    bool SkipsReadOnlyCells() override { return true; }
    // A number typed in the account column finds the account (the grid's
    // search box over the column), as in the mapping table.
    bool CanSearchColumn(int row, int col) override { return col == kKonto; }
    int GetLineSpacing() override { return 140; }

    int Print(int param) override;
    int PrintPageHeader(void* param, int pageInSection) override;
    int PrintPageHeaderInt(int param, int pageInSection) override;

    // The base account's name in the list's chart type; empty when the
    // chart has none.
    CString BaskontoNamn(int baskonto);

private:
    CKonto* KontoAt(int row);
    void PrintReviewHeader(int pageInSection);

    CKontoHanterare m_Konton;
    CArRefHanterare m_ArRefs;
    CBolag* m_pBolag = nullptr;
    std::function<void(int row, const CString& typed)> m_refused;
    bool m_bPrinting = false;
    bool m_bReadOnly;
    bool m_bShowFg = true;
    bool m_bInHeader = false;
    CString m_strChoiceList;
};
