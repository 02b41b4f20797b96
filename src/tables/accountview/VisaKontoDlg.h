// CVisaKontoDlg: "Företagstablå - Visa konto" (template 137), where the
// balances of one company's accounts land in its company table: every
// table row that receives accounts (bold) with its base-account interval
// and amount, the accounts under it with their balances. It lands on the
// row the caller names, lists all rows or only those in use, opens the
// company's stored accounts read-only and prints the view. It changes
// nothing.
//
// CKontoList is its list: a line whose item value is not 0 is drawn bold.
#pragma once

#include <memory>

#include "shell/dialogs/BokslutBaseDialog.h"
#include "tables/accountview/VisaKontoPrint.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PList.h"

class CBolag;
class CPrintHandler;

enum VisaKontoDlgIds : int {
    IDD_VISA_KONTO = 137,
    IDC_VISA_KONTO_HEADER = 1521,
    IDC_VISA_KONTO_LIST = 9714,
    IDC_VISA_KONTO_IMPORTERADE = 1305,
    IDC_VISA_KONTO_SKRIV_UT = 1001,
    IDC_VISA_KONTO_ALLA = 1710,
    IDC_VISA_KONTO_ANVANDA = 1675,
    IDC_VISA_KONTO_STANG = 1000,
};

class CKontoList : public CPList {
    Q_OBJECT
public:
    explicit CKontoList(QWidget* parent = nullptr) : CPList(parent) {}

    // The line's item value (0 when it has none).
    int GetItemValue(int index) const;
    // Lines with an item value other than 0 in the font's bold weight.
    void DrawCellText(QPainter& painter, int entry, int column, const QRect& cell) override;
};

class CVisaKontoDlg : public CBokslutBaseDialog {
    Q_OBJECT
public:
    // company: the company shown (none ends the dialog at once); rowCode:
    // the "#ID" of the row to land on, may be empty.
    CVisaKontoDlg(CBolag* company, const CString& rowCode, QWidget* parent = nullptr);
    ~CVisaKontoDlg() override;

    CKontoList& GetList() { return m_list; }
    // "Visa &alla" is selected.
    bool ShowsAll() const;

    // Empties the list and fills it from the company as it is now.
    void FillList();
    // "&Importerade saldon ...": the company's stored accounts in the
    // review dialog's view mode, on a copy.
    void ShowImportedBalances();
    // "Skriv &ut ...": the job with the printout of what the radios select
    // (print argument 1 for "Visa &alla"), not laid out yet.
    std::unique_ptr<CPrintHandler> MakePrintJob();
    void Print();

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;
    // The view changes nothing, so its radios never ask to unlock.
    int OnCtrlQueryChange(const PCtrlNotify& n) override;
    int OnNotify(int id, const PNotifyHeader& header) override;

private:
    CBolag* m_pBolag;
    CPRadio m_radio;
    CKontoList m_list;
    CVisaKonto m_print;
    CString m_strRadId;
};

// Runs the account view modally for the company, landing on the row code.
void ShowKontoDialog(CBolag* company, const CString& rowCode);
