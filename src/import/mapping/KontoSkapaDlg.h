// The dialog "Koppla konto" (template 203): one account of the mapping
// grid, its number, its name and how it maps to the base chart: to one base
// account, or, when the base account depends on the sign of the balance, to
// one for a debit balance and another for a credit balance. While the user
// chooses, it shows where in the group's table the balance will land. The
// mapping dialog opens it with "Ändra konto" and takes its fields after OK.
#pragma once

#include <vector>

#include "import/mapping/KopplaKontoData.h"
#include "shell/dialogs/BokslutBaseDialog.h"

class CPCheckButton;
class CPCombo;
class CPEdit;

enum KontoSkapaDlgIds : int {
    IDD_KONTO_SKAPA = 203,
    IDC_KONTO_NR = 1618,
    IDC_KONTO_NAMN = 1706,
    IDC_KONTO_DELAT = 1619,           // "&Baskonto beroende på debet- eller kreditsaldo"
    IDC_KONTO_BASKONTO_LABEL = 1621,  // "B&askonto:"
    IDC_KONTO_DEBET_LABEL = 1620,     // "Vid debetsaldo:"
    IDC_KONTO_BASKONTO = 1519,
    IDC_KONTO_KREDIT_LABEL = 1622,    // "Vid kreditsaldo:"
    IDC_KONTO_KREDIT = 1623,
    IDC_KONTO_PLACERING_LABEL = 1625, // "Placering &inom:"
    IDC_KONTO_DEBET_INOM_LABEL = 1624,// "Vid debetsaldo, inom:"
    IDC_KONTO_RAD = 1626,
    IDC_KONTO_INTERVALL = 1629,
    IDC_KONTO_KREDIT_INOM_LABEL = 1627,
    IDC_KONTO_KREDIT_RAD = 1628,
    IDC_KONTO_KREDIT_INTERVALL = 1630,
    IDC_KONTO_OK = 1000,
};

class CKontoSkapaDlg : public CBokslutBaseDialog {
public:
    // The account of the row (an index into rows) is edited; the rows stay
    // the caller's and are read only here.
    CKontoSkapaDlg(const std::vector<CKontoplanKontoInfo>& rows, int row, QWidget* parent = nullptr);
    ~CKontoSkapaDlg() override;

    // The chart type the base accounts come from (1 BAS95, 2 EUBAS, 3
    // NE2007), set before the dialog runs.
    void SetKontoplanTyp(int chartType) { m_nKontoplanTyp = chartType; }
    int GetKontoplanTyp() const { return m_nKontoplanTyp; }

    // The fields as they stood when the dialog ended with OK (or as the row
    // gave them before that).
    const CString& GetKontoText() const { return m_kontoText; }
    const CString& GetNamn() const { return m_namn; }
    const CString& GetBaskontoText() const { return m_baskontoText; }
    bool IsDelat() const { return m_bDelat; }
    const CString& GetKreditText() const { return m_kreditText; }
    bool IsChanged() const { return m_bChanged; }

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlQueryChange(const PCtrlNotify& n) override;
    int OnCtrlChanged(const PCtrlNotify& n) override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;

private:
    // The base account of the debit (1519) or credit (1623) choice.
    CString ChoiceBaskonto(int comboId) const;
    void UpdatePlacering();
    void ApplyDelat();
    void OnOK();
    void TakeFields();

    int m_nKontoplanTyp = 0;
    bool m_bChanged = false;
    CString m_kontoText;
    CString m_namn;
    CString m_baskontoText;
    bool m_bDelat = false;
    CString m_kreditText;

    CPEdit* m_konto = nullptr;
    CPEdit* m_namnEdit = nullptr;
    CPCheckButton* m_delat = nullptr;
    CPCombo* m_baskonto = nullptr;
    CPCombo* m_kredit = nullptr;
};
