// The currency dialogs: "Valutakurstabell" (template 180, CValutaDlg), a
// copy of the group's currency table in a grid with adding and removing,
// and "Lägg till ny valuta" (181, CValutaAddDlg), one new currency.
#pragma once

#include <memory>

#include "gridprint/gridwnd/Grid2.h"
#include "model/currency/Valuta.h"
#include "model/currency/ValutaData.h"
#include "shell/dialogs/BokslutBaseDialog.h"

class CValutaDlg;

enum ValutaDlgIds : int {
    IDD_VALUTA = 180,
    IDD_VALUTA_ADD = 181,
    IDC_VALUTA_GRID = 1182,
    IDC_VALUTA_ADD = 1415,
    IDC_VALUTA_REMOVE = 1761,
    IDC_VALUTA_OK = 1000,
    IDC_VALUTAADD_NAME = 1542,
    IDC_VALUTAADD_CODE = 1544,
    IDC_VALUTAADD_UNITS = 1545,
    IDC_VALUTAADD_OPENING = 1546,
    IDC_VALUTAADD_CLOSING = 1547,
    IDC_VALUTAADD_AVERAGE = 1548,
    IDC_VALUTAADD_SAVE = 1000,
};

// The grid of the currency table: Arial at 14 pixels, a horizontal bar only
// when needed; a stored cell marks the dialog changed.
class CValutaGrid : public CPGrid2 {
public:
    explicit CValutaGrid(CValutaDlg* dialog) : m_pDialog(dialog) {}
    void AdjustFont(QFont& font) override;
    bool AlwaysShowsHorzScrollBar() override { return false; }
    void OnCellStored(int kitRow, int kitCol) override;

private:
    CValutaDlg* m_pDialog;
};

class CValutaAddDlg : public CBokslutBaseDialog {
    Q_OBJECT
public:
    explicit CValutaAddDlg(CValutaData* table, QWidget* parent = nullptr);
    ~CValutaAddDlg() override;

    // After IDOK: the new currency.
    const CValuta& GetValuta() const { return m_Valuta; }

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    void OnCancel() override;
    // "&Spara": the code checked, the record filled; false when refused.
    bool Save();

private:
    CValutaData* m_pTable;
    CValuta m_Valuta;
};

class CValutaDlg : public CBokslutBaseDialog {
    Q_OBJECT
public:
    explicit CValutaDlg(const CValutaData& table, QWidget* parent = nullptr);
    ~CValutaDlg() override;

    CValutaData& GetValutaData() { return m_Valutor; }
    CValutaGrid* GetGrid() const { return m_pGrid; }
    bool IsGridChanged() const { return m_bGridChanged; }
    void SetGridChanged() { m_bGridChanged = true; }

    bool OnInitDialog() override;
    void OnDestroy() override;
    bool OnCmdMsg(int id, int code) override;
    void OnCancel() override;

    // "&Lägg till ... ": the add dialog (runAdd for tests) and a copy of
    // its record appended.
    void AddValuta();
    // "&Ta bort ...": the currency of the current row after the lock and the
    // question.
    void RemoveValuta();
    // The add dialog's run; replaced by tests.
    std::function<int(CValutaAddDlg&)> runAdd;

private:
    void Redraw();

    CValutaData m_Valutor;
    CValutaGrid* m_pGrid = nullptr;
    bool m_bGridChanged = false;
};

// Installs the currency dialog behind the group's currency command.
void InstallCurrencyDialog();
