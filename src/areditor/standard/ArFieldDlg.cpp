/*
 * Lists the report's fields as name and value in a modal dialog and lets the user pick one. The
 * list is filled at start from the fields the report controller refreshes, with empty ones left
 * out. Permission to change is asked anew each time it is needed, both to enable the transfer
 * button and again when a transfer starts. A transfer leaves the field's name in m_strChosen and
 * ends with the transfer button's id, while closing ends with IDOK and no name. Both refill the
 * report's field grid first; the jump to the company details does not.
 */
#include "areditor/standard/ArFieldDlg.h"

#include <QPointer>

#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/ReportAlt.h"
#include "areditor/controller/ArCtrl.h"
#include "foundation/env/Message.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "platform/CharCase.h"
#include "shell/frame/MainFrame.h"
#include "uiframework/dialog/CtrlNotify.h"

namespace {

using ArFieldDlgClass = CArFieldDlg;

// clang-format off
const DlgItem kArFieldDlgItems[] = {
    {ArFieldDlgClass::IDC_ARF_LIST, DlgItemKind::ListBox, "", 7, 7, 200, 160, DIS_TABSTOP | DIS_VSCROLL},
    {ArFieldDlgClass::IDC_ARF_CLOSE, DlgItemKind::PushButton, "&Stäng", 214, 7, 60, 14, DIS_TABSTOP},
    {ArFieldDlgClass::IDC_ARF_TRANSFER, DlgItemKind::DefPushButton, "&Överför", 214, 24, 60, 14, DIS_TABSTOP},
    {ArFieldDlgClass::IDC_ARF_HELP, DlgItemKind::PushButton, "&Hjälp", 214, 41, 60, 14, DIS_TABSTOP},
    {ArFieldDlgClass::IDC_ARF_COMPANY, DlgItemKind::PushButton, "Gå till Grunduppgifter årsredovisning", 7, 172,
     200, 14, DIS_TABSTOP},
};
// clang-format on
const DlgTemplate kArFieldDlgTemplate{800, "Hämta grunduppgifter", 281, 193, 0, kArFieldDlgItems,
                                      static_cast<int>(std::size(kArFieldDlgItems))};

// The two columns of an entry: the field's name and its value.
const ListColumnDesc kArFieldColumns[] = {
    {0, 40, true, false, 0, "Namn"},
    {0, 60, true, false, 0, "Värde"},
};

// Whole names are compared, ignoring case, so a longer name that merely begins with
// "Företagslogotyp" does not match.
bool ArFieldIsLogotype(const CString& name) {
    return cp1252::CompareNoCase(name.str(), "Företagslogotyp bakgrund") == 0 ||
           cp1252::CompareNoCase(name.str(), "Företagslogotyp") == 0;
}

}  // namespace

// The tab splits the line into the list's two columns. Line breaks are dropped without a space in
// their place, so "A\r\nB" becomes "AB". The test for empty comes after that, so a value of line
// breaks alone also gives an empty line.
CString ArFieldLine(const CString& name, const CString& value) {
    CString flat;
    for (int i = 0; i < value.GetLength(); ++i)
        if (value[i] != '\r' && value[i] != '\n') flat += value[i];
    if (flat.IsEmpty()) return CString();
    return name + "\t" + flat;
}

CArFieldDlg::CArFieldDlg(CArCtrl& ctrl, bool viewOnly, bool forReport, CMainFrame* frame, QWidget* parent)
    : CBokslutBaseDialog(kArFieldDlgTemplate, parent), m_Ctrl(ctrl), m_frame(frame), m_bViewOnly(viewOnly),
      m_bForReport(forReport) {
    m_bArsredovisning = forReport ? 1 : 0;
}

CArFieldDlg::~CArFieldDlg() {
    // Done here while m_List and this class's overrides still exist; in the base destructor,
    // virtual calls would no longer reach them.
    if (IsWindowCreated()) DestroyWindow();
}

bool CArFieldDlg::CanChange() const {
    if (!GroupMayBeWritten()) return false;
    const CSamtrakData* group = m_Ctrl.GetGroup();
    if (!group) return false;
    // A nonzero flag blocks changes. Which flag counts depends on m_bForReport, so one kind can be
    // locked while the other stays open.
    return (m_bForReport ? group->m_bLastAR.GetInt() : group->m_bLastBokslut.GetInt()) == 0;
}

bool CArFieldDlg::OnInitDialog() {
    (void)CBokslutBaseDialog::OnInitDialog();
    m_strChosen.Empty();
    if (!m_List.Attach(this, IDC_ARF_LIST)) {
        (void)EndDialog(IDCANCEL);
        return false;
    }
    m_List.CreateHeaderAbove(kArFieldColumns);
    FillList();
    // Must come before the button update, which reads the selection; an empty list leaves the
    // button disabled.
    if (m_List.GetCount() > 0) m_List.SetCurSel(0);
    UpdateTransferButton();
    return true;
}

void CArFieldDlg::FillList() {
    m_List.ResetContent();
    CArReportCtrl* report = m_Ctrl.GetReportCtrl();
    if (!report) return;
    const CArFieldMan& fields = report->RefreshFields();
    for (int i = 0; i < fields.GetCount(); ++i) {
        const CString name = fields.GetName(i);
        const CString line = ArFieldLine(name, fields.GetValue(i));
        // The name is stored with the row because skipped fields shift the rows: with the second
        // of three fields empty, only two rows remain, so a row number is no field index.
        if (!line.IsEmpty()) m_List.AddStringWithText(line, name);
    }
}

void CArFieldDlg::UpdateTransferButton() {
    EnableCtrl(IDC_ARF_TRANSFER, m_List.GetCurSel() >= 0 && !m_bViewOnly && CanChange());
}

int CArFieldDlg::OnCtrlQueryChange(const PCtrlNotify&) { return CanChange() ? 1 : 0; }

int CArFieldDlg::OnCtrlCommitted(const PCtrlNotify& n) {
    UpdateTransferButton();
    return CBokslutBaseDialog::OnCtrlCommitted(n);
}

bool CArFieldDlg::OnCmdMsg(int id, int code) {
    switch (id) {
    case IDC_ARF_CLOSE:
        if (code == BN_CLICKED) OnClose();
        return true;
    case IDC_ARF_TRANSFER:
        if (code == BN_CLICKED) OnTransfer();
        return true;
    case IDC_ARF_COMPANY:
        if (code == BN_CLICKED) OnGoToCompanyDetails();
        return true;
    case IDC_ARF_LIST:
        if (code == LBN_SELCHANGE) UpdateTransferButton();
        // A double-click does not pass through the button, so OnTransfer has to repeat the
        // button's checks itself.
        if (code == LBN_DBLCLK) OnTransfer();
        break;
    default: break;
    }
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}

void CArFieldDlg::OnTransfer() {
    if (m_bViewOnly || !CanChange()) return;
    CString name;
    if (m_List.GetSelItemText(name) < 0 || name.IsEmpty()) return;
    m_strChosen = name;
    const CReportAlt* shown = m_Ctrl.GetShownAlt();
    // No shown document counts as one without tables. The dialog then stays open with the choice
    // cleared, so another field can be picked.
    if ((!shown || !shown->GetFirstTabell()) && ArFieldIsLogotype(name)) {
        PInfoBox("Företagslogotyp kan endast infogas i dokument som innehåller tabeller.", "OK", 1, 1, 0);
        m_strChosen.Empty();
        return;
    }
    if (CArReportCtrl* report = m_Ctrl.GetReportCtrl()) report->FillFieldGrid();
    (void)EndDialog(IDC_ARF_TRANSFER);
}

void CArFieldDlg::OnClose() {
    if (CArReportCtrl* report = m_Ctrl.GetReportCtrl()) report->FillFieldGrid();
    (void)EndDialog(IDOK);
}

void CArFieldDlg::OnGoToCompanyDetails() {
    (void)EndDialog(IDCANCEL);
    // Sent once this dialog has closed, so that the details open over the
    // main window and not over a dialog on its way out.
    QPointer<CMainFrame> frame = m_frame;
    if (!frame) return;
    // The call is queued and captures only the guarded frame pointer, nothing of this dialog. The
    // pointer is tested again inside because the frame may be gone by then.
    QMetaObject::invokeMethod(
        frame.data(),
        [frame] {
            if (frame) frame->SendCommand(kCompanyDetailsCommand);
        },
        Qt::QueuedConnection);
}
