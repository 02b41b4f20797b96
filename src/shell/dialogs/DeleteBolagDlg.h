// The dialog shown before a company leaves the group structure (template
// 168): every voucher and worksheet of this year on which the company
// occurs, with the question whether it may go all the same. A company on
// no document is only asked about, before any window shows.
#pragma once

#include <memory>

#include "platform/CString.h"
#include "shell/dialogs/BaseDialog2.h"

class CBolag;
class CBolagBilageInfo;
class CPList;

enum DeleteBolagDlgIds : int {
    IDD_DELETE_BOLAG = 168,
    IDC_DELETE_BOLAG_TEXT = 1113,
    IDC_DELETE_BOLAG_HEADER = 1521,
    IDC_DELETE_BOLAG_LIST = 9714,
    IDC_DELETE_BOLAG_PRINT = 1001,
    IDC_DELETE_BOLAG_OK = 1000,
};

class CDeleteBolagDlg : public CBaseDialog2 {
    Q_OBJECT
public:
    // The company about to be removed (its display name and id are taken).
    explicit CDeleteBolagDlg(const CBolag& company, QWidget* parent = nullptr);
    ~CDeleteBolagDlg() override;

    // DoModal: IDOK when the company may be removed, IDCANCEL when not.

    const CString& GetCompanyName() const { return m_companyName; }
    int GetCompanyId() const { return m_companyId; }
    // The documents found on opening.
    const CBolagBilageInfo& GetBilageInfo() const { return *m_info; }
    CPList& GetList() { return *m_list; }

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;

private:
    CString m_companyName;
    int m_companyId;
    std::unique_ptr<CBolagBilageInfo> m_info;
    std::unique_ptr<CPList> m_list;
};
