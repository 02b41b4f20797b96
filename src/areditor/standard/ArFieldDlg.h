// CArFieldDlg: "Hämta grunduppgifter" (800), the report's basic data (the
// group's fields, then the user's, each with its current value) from which
// the user transfers one field name into the text being edited. Fields
// without a value are not listed; a value's line breaks are left out.
// Key ratios are not listed: no computation of them exists to list.
//
// "&Överför" ends the dialog with 9523 and the chosen name; "&Stäng" with
// OK; "Gå till Grunduppgifter årsredovisning" ends it cancelled and has the
// main window open the annual report's company details (33224).
#pragma once

#include <QPointer>

#include "shell/dialogs/BokslutBaseDialog.h"
#include "uiframework/controls/PList.h"

class CArCtrl;
class CMainFrame;

class CArFieldDlg : public CBokslutBaseDialog {
    Q_OBJECT
public:
    enum ControlId : int {
        IDC_ARF_LIST = 9714,
        IDC_ARF_CLOSE = 1000,
        IDC_ARF_TRANSFER = 9523,
        IDC_ARF_HELP = 57670,
        IDC_ARF_COMPANY = 1008,
    };
    // The main window's command that opens the company details.
    static constexpr int kCompanyDetailsCommand = 33224;

    // viewOnly: the transfer button stays disabled; forReport: the annual
    // report's lock decides, else the closing's (both of the group of the
    // controller's report). The company details open over the main window
    // given (none: they do not open).
    CArFieldDlg(CArCtrl& ctrl, bool viewOnly, bool forReport, CMainFrame* frame = nullptr,
                QWidget* parent = nullptr);
    ~CArFieldDlg() override;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlQueryChange(const PCtrlNotify& n) override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;

    // Write access and the chosen lock not set.
    bool CanChange() const;
    void FillList();
    void OnTransfer();
    void OnClose();
    void OnGoToCompanyDetails();

    const CString& GetChosenName() const { return m_strChosen; }
    CPList& GetList() { return m_List; }

private:
    void UpdateTransferButton();

    CArCtrl& m_Ctrl;
    QPointer<CMainFrame> m_frame;
    CPList m_List;
    CString m_strChosen;
    bool m_bViewOnly;
    bool m_bForReport;
};

// The list line of a field: "name<tab>value" with the value's carriage
// returns and line feeds left out; empty when that leaves no value.
CString ArFieldLine(const CString& name, const CString& value);
