// The two lists of what has no place in the company table, as dialogs:
// COkoppladeVerden, "Rader som inte finns upplagda i företagstablån"
// (template 182), the rows of a sub-group import whose row code the table
// lacks; COKoppladeDlg, "Konton som ej placerats på tablårad" (template
// 166), a company's accounts placed on no table row, sorted and searched by
// number or name, with the check box that tells the closing check the user
// has dealt with them. Each prints its list in the modal preview.
#pragma once

#include <memory>
#include <vector>

#include "shell/dialogs/BokslutBaseDialog.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PList.h"

class CKontoHanterare;
class CPrintHandler;

enum UnlinkedDlgIds : int {
    IDD_OKOPPLADE_KONTON = 166,
    IDD_OKOPPLADE_RADER = 182,
    IDC_OKOPPLADE_HEADER = 1521,
    IDC_OKOPPLADE_LIST = 9714,
    IDC_OKOPPLADE_ORDNING = 1734,
    IDC_OKOPPLADE_SOK = 1114,
    IDC_OKOPPLADE_FORDELADE = 1514,
    IDC_OKOPPLADE_SKRIV_UT = 1001,
    IDC_OKOPPLADE_OK = 1000,
};

// The print jobs of the two printouts (page header and print data owned by
// the job), not laid out yet.
std::unique_ptr<CPrintHandler> MakeUnlinkedRowsJob(const std::vector<CString>& codes, const std::vector<CString>& names,
                                                   const std::vector<CString>& amounts);
std::unique_ptr<CPrintHandler> MakeUnlinkedAccountsJob(CKontoHanterare& accounts, int companyId);
// Lays the printout out and shows it in the modal preview; nothing shows
// when no page could be laid out.
void ShowUnlinkedRowsPreview(const std::vector<CString>& codes, const std::vector<CString>& names,
                             const std::vector<CString>& amounts);
void ShowUnlinkedAccountsPreview(CKontoHanterare& accounts, int companyId);

class COkoppladeVerden : public CBaseDialog {
    Q_OBJECT
public:
    // Three parallel lists, one entry per row not found: the code, the
    // name and the amount as text. They must outlive the dialog.
    COkoppladeVerden(const std::vector<CString>& codes, const std::vector<CString>& names,
                     const std::vector<CString>& amounts, QWidget* parent = nullptr);
    ~COkoppladeVerden() override;

    CPList& GetList() { return m_list; }
    void FillList();

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;

private:
    const std::vector<CString>& m_codes;
    const std::vector<CString>& m_names;
    const std::vector<CString>& m_amounts;
    CPList m_list;
};

// Shows dialog 182 modally when at least one row was not found.
void ShowOkoppladeVerden(const std::vector<CString>& codes, const std::vector<CString>& names,
                         const std::vector<CString>& amounts);

class COKoppladeDlg : public CBokslutBaseDialog {
    Q_OBJECT
public:
    enum Order : int { kOrderNumber = 0, kOrderName = 1 };

    // accounts: the company's account list (none closes the dialog at
    // once); companyId names the company on the printout.
    COKoppladeDlg(CKontoHanterare* accounts, int companyId, QWidget* parent = nullptr);
    ~COKoppladeDlg() override;

    CPList& GetList() { return m_list; }
    int GetOrder() const { return m_order; }

    // The unplaced accounts as their list lines; the check box shows the
    // account list's flag.
    void FillList();
    // Sorts by the number or the name column; the search edit then takes
    // numbers or text.
    void SetOrder(int order);
    // Searches the key column for the text from the current line on.
    void Search(const CString& text);
    // "&OK": the check box's state into the account list's flag; a change
    // marks the group modified.
    void StoreFlag();
    // A click on a header column: the number or the name column picks the
    // order and sorts; the others do nothing.
    void OnHeaderClick(int column);

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;
    // Only the check box asks the group's lock.
    int OnCtrlQueryChange(const PCtrlNotify& n) override;
    int OnNotify(int id, const PNotifyHeader& header) override;

private:
    CKontoHanterare* m_pKonton;
    CPList m_list;
    CPCombo m_ordning;
    CPEdit m_sok;
    CPCheckButton m_fordelade;
    int m_nBolagId;
    int m_order = kOrderNumber;
};

// Runs dialog 166 modally for the account list of the company.
void ShowOKoppladeDlg(CKontoHanterare* accounts, int companyId);
