// The two dialogs of the online link: the login (template 1410) and the
// choice of the customer record that "Min sida" belongs to (template 1411).
// Both end with 1000 on OK.
#pragma once

#include <vector>

#include "links/online/OnlineLink.h"
#include "uiframework/dialog/PDialog2.h"

enum OnlineDialogId : int {
    IDD_ONLINE_LOGIN = 1410,
    IDD_ONLINE_SELECT_COMPANY = 1411,
    IDC_SELECT_COMPANY_TEXT = 1450,
    IDC_SELECT_COMPANY_COMBO = 1488,
    IDC_LOGIN_INFO = 1497,
    IDC_LOGIN_EMAIL = 1498,
    IDC_LOGIN_PASSWORD = 1499,
    IDC_LOGIN_FORGOT = 1500,
    IDA_LOGIN_SAVE = 1501,
    IDC_LOGIN_SAVE = 1502,
    IDC_ONLINE_OK = 1000,
};

// The login to the web site: the user's e-mail address, the password (at
// most 50 characters; OK only with one), "Glömt lösenord?" opening the
// site's recovery page in the browser, and "&Spara lösenordet" in an area
// that the application support opens or keeps closed.
class CPelgoXeldLoginDlg : public CPDialog2 {
    Q_OBJECT
public:
    explicit CPelgoXeldLoginDlg(const CString& user, QWidget* parent = nullptr);

    const CString& GetPassword() const { return m_password; }
    bool GetRemember() const { return m_remember; }

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    bool IsAreaExpanded(int areaId, int** remembered = nullptr) override;
    void OnTextAction(int textId, int number) override;

private:
    void UpdateOk();
    CString TypedPassword() const;

    CString m_user;
    CString m_password;
    bool m_remember = true;
};

// The choice among several customer records ("orgnr\tname" rows): the
// drop-down list shows number and name, a row's value is its index; OK
// only with a row chosen, and after the user confirmed the choice, which
// cannot be changed later.
class NLCommSelectCompanyDlg : public CPDialog2 {
    Q_OBJECT
public:
    NLCommSelectCompanyDlg(std::vector<CString> rows, const CString& user, QWidget* parent = nullptr);

    // The row chosen when OK ended the dialog, -1 for none.
    int GetChosen() const { return m_chosen; }
    // The row the control shows now, -1 for none.
    int GetCurrentRow() const;
    // Chooses a row as the list does (tests and keys).
    void ChooseRow(int index);

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlChanged(const PCtrlNotify& n) override;
    void FillComboList(int id, CPComboDialogList* list, const CString& filter, bool lastCharIsControl) override;
    CString GetComboHeaderText(int id) override;
    int GetComboValueColumn(int id) override { return -1; }

private:
    void UpdateOk();

    std::vector<CString> m_rows;
    CString m_user;
    int m_chosen = -1;
};

// The link's questions through the two dialogs.
class COnlineDialogsUi : public COnlineLinkUi {
public:
    int AskPassword(const CString& user, CString& password, bool& remember) override;
    int SelectCompany(const std::vector<CString>& rows, const CString& user, int& chosen) override;
};
