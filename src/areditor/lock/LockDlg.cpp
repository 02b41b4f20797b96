/*
 * Runs the lock dialog and collects the annual report's top-level documents. Once
 * InstallLockDialog has registered the runner, a request copies the caller's choice into a
 * CLockDlg, runs it modally and copies the boxes back on OK. While the dialog is open the check
 * boxes hold the state; the public members are only its input and output. CARSel is independent of
 * the dialog and fills its list through a report visitor.
 */
#include "areditor/lock/LockDlg.h"

#include <iterator>

#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/fields/ArFieldMan.h"
#include "model/services/ShellServices.h"
#include "model/services/GroupDialogs.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/dialog/PMessageBox.h"

namespace {

// clang-format off
const DlgItem kLockItems[] = {
    {IDC_LOCK_BOKSLUT, DlgItemKind::CheckBox, "Lås Samtrak&bokslut", 7, 7, 150, 10, DIS_TABSTOP},
    {IDC_LOCK_AR, DlgItemKind::CheckBox, "Lås &Årsredovisningen", 7, 20, 150, 10, DIS_TABSTOP},
    {IDC_LOCK_EXPORT, DlgItemKind::CheckBox, "E&xportera till revisions-, skatte- och klientprogram", 7, 33, 222, 10,
     DIS_TABSTOP},
    {IDC_LOCK_AV, DlgItemKind::Static, "#", 7, 50, 110, 16, DIS_NOPREFIX},
    {IDC_LOCK_OK, DlgItemKind::DefPushButton, "&OK", 120, 50, 35, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 158, 50, 35, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 196, 50, 35, 14, DIS_TABSTOP},
};
// clang-format on

const DlgTemplate kLockTemplate{IDD_LOCK, "Lås/lås upp Samtrakbokslut", 236, 71, 0, kLockItems,
                                static_cast<int>(std::size(kLockItems))};

// Date and signature go in for display only and are not copied back. The choice's export flag is
// not read, so that box starts unticked.
class CLockDialogRunner : public CLockDialogUi {
public:
    bool ShowLockDialog(Choice& choice) override {
        CLockDlg dialog;
        dialog.m_bLastBokslut = choice.lastBokslut;
        dialog.m_bLastAR = choice.lastAR;
        dialog.m_strDatum = choice.datum;
        dialog.m_strAv = choice.av;
        // Anything but OK leaves the caller's choice untouched.
        if (dialog.DoModal() != IDOK) return false;
        choice.lastBokslut = dialog.m_bLastBokslut;
        choice.lastAR = dialog.m_bLastAR;
        choice.exportera = dialog.m_bExport;
        return true;
    }
};

CLockDialogRunner g_lockDialogRunner;

}  // namespace

CLockDlg::CLockDlg(QWidget* parent) : CBokslutBaseDialog(kLockTemplate, parent) {}

CLockDlg::~CLockDlg() = default;

bool CLockDlg::OnInitDialog() {
    const bool result = CBokslutBaseDialog::OnInitDialog();
    const struct {
        int id;
        bool on;
    } boxes[] = {{IDC_LOCK_BOKSLUT, m_bLastBokslut}, {IDC_LOCK_AR, m_bLastAR}, {IDC_LOCK_EXPORT, m_bExport}};
    // IsOn and SetOn find a box by casting the dialog item to CPCheckButton, so all three boxes
    // need one attached here. For any other item IsOn answers false and SetOn does nothing.
    for (const auto& box : boxes) {
        auto* button = new CPCheckButton(this);
        button->SetAutoDelete(true);
        (void)button->Attach(this, box.id);
        button->SetCheck(box.on ? 1 : 0);
    }
    // The text needs a lock as well as both signature and date; otherwise an empty text replaces
    // the template's "#".
    const bool locked = m_bLastBokslut || m_bLastAR;
    SetItemText(IDC_LOCK_AV, locked && !m_strAv.IsEmpty() && !m_strDatum.IsEmpty()
                                 ? "Låst av: " + m_strAv + " " + m_strDatum
                                 : CString());
    return result;
}

bool CLockDlg::IsOn(int id) const {
    auto* box = dynamic_cast<CPCheckButton*>(GetDlgItem(id));
    return box && box->isChecked();
}

void CLockDlg::SetOn(int id, bool on) {
    if (auto* box = dynamic_cast<CPCheckButton*>(GetDlgItem(id))) box->SetCheck(on ? 1 : 0);
}

int CLockDlg::OnCtrlQueryChange(const PCtrlNotify& n) {
    if (n.id != IDC_LOCK_BOKSLUT && n.id != IDC_LOCK_AR) return 1;
    return GroupMayBeWritten() ? 1 : 0;
}

// Keeps the rule that a locked annual report implies a locked closing. From three empty boxes,
// ticking the annual report ticks all three; unticking the closing then clears the annual report
// but leaves the export ticked.
int CLockDlg::OnCtrlCommitted(const PCtrlNotify& n) {
    if (n.id == IDC_LOCK_BOKSLUT) {
        // An annual report cannot stay locked without the closing.
        if (!IsOn(IDC_LOCK_BOKSLUT))
            SetOn(IDC_LOCK_AR, false);
        else
            SetOn(IDC_LOCK_EXPORT, true);
    } else if (n.id == IDC_LOCK_AR && IsOn(IDC_LOCK_AR)) {
        SetOn(IDC_LOCK_BOKSLUT, true);
        SetOn(IDC_LOCK_EXPORT, true);
    }
    return CBokslutBaseDialog::OnCtrlCommitted(n);
}

void CLockDlg::ReadBoxes() {
    m_bLastBokslut = IsOn(IDC_LOCK_BOKSLUT);
    m_bLastAR = IsOn(IDC_LOCK_AR);
    m_bExport = IsOn(IDC_LOCK_EXPORT);
}

// The OK button has its own id, IDC_LOCK_OK, so both that and IDOK are accepted. The boxes are
// read before EndDialog, and only here, so a cancelled dialog leaves the members as the opener set
// them.
bool CLockDlg::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED && (id == IDC_LOCK_OK || id == IDOK)) {
        ReadBoxes();
        EndDialog(IDOK);
        return true;
    }
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}

void InstallLockDialog() { (void)SetLockDialogUi(&g_lockDialogRunner); }

// CARSel -------------------------------------------------------------------------------

int CARSel::Collect(CReportCtrl* ctrl) {
    m_entries.clear();
    if (!ctrl) return 1;
    // Works in two passes: with an empty list the visitor gives the count, and after the resize
    // the same visitor fills the entries.
    CRepSelList list;
    CRepVisitorSelArDoc visitor(list);
    const int count = visitor.CollectDocuments(*ctrl);
    if (count <= 0) return 1;
    list.entries.resize(static_cast<size_t>(count));
    (void)visitor.CollectDocuments(*ctrl);
    m_entries.reserve(list.entries.size());
    // Entries without a heading are dropped, so GetCount can be lower than the visitor's count.
    for (const CRepSelEntry& entry : list.entries)
        if (entry.rub) m_entries.push_back(Entry{entry.rub, 0});
    return 1;
}
