// "Uppdatera samtrakstruktur från #Pelgo Kundbas#" (template 179,
// CUpdateBolagDlg): the client program's companies of the current client,
// ticked where they match a company of the structure, taken over on
// "&Överför ".
#pragma once

#include <memory>
#include <vector>

#include "setup/startguide/StructureRules.h"
#include "shell/dialogs/BokslutBaseDialog.h"

class CBolagHanterare;
class CPCheckList;
class CStartGuideFlow;

enum UpdateBolagIds : int {
    IDD_UPDATE_BOLAG = 179,
    IDC_UPDATE_BOLAG_LIST = 1532,
    IDC_UPDATE_BOLAG_TRANSFER = 9710,
};

class CUpdateBolagDlg : public CBokslutBaseDialog {
    Q_OBJECT
public:
    explicit CUpdateBolagDlg(CBolagHanterare& list, QWidget* parent = nullptr);
    ~CUpdateBolagDlg() override;

    // The start guide's flow (its basic-data page gives the fiscal year);
    // null for the structure command's dialog.
    CStartGuideFlow* m_pFlow = nullptr;
    // The fiscal year the client program is asked for ("YYYY-MM-DD").
    CString m_strStart;
    CString m_strEnd;

    const std::vector<ClientCompany>& GetClients() const { return m_clients; }
    CPCheckList& GetList() { return *m_list; }

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    // "&Överför ": the ticked companies taken over.
    void Transfer();

private:
    CBolagHanterare& m_structure;
    std::vector<ClientCompany> m_clients;
    std::unique_ptr<CPCheckList> m_list;
};
