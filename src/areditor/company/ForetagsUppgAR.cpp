/*
 * Runs the modal dialog for a company's annual-report details and carries its texts to the launch
 * data and the field list. Opening fills the edits, while the grid works directly on the user
 * fields of the same list; both gather the names of changed fields in m_changed. OK commits
 * pending input, stores everything, copies the radio and combo choices out and passes the changed
 * names to the report. Cancel puts back a snapshot of the user fields, so the snapshot has to be
 * taken before the grid can write. A transfer stores at once and renews the snapshot.
 */
#include "areditor/company/ForetagsUppgAR.h"

#include <algorithm>
#include <iterator>

#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/ReportElement.h"
#include "annualreport/fields/ArFieldMan.h"
#include "areditor/lock/LockDlg.h"
#include "areditor/window/ArMDI.h"
#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "gridprint/gridwnd/Grid.h"
#include "model/data/SamtrakData.h"
#include "model/services/KHAppData.h"
#include "model/services/ShellServices.h"
#include "setup/startguide/BaseDataCommands.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/MainFrame.h"
#include "shell/groupio/ClientProgramLink.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/text/QtText.h"

namespace {

// clang-format off
const DlgItem kFtgArItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "Adress:", 7, 9, 52, 8, 0},
    {1800, DlgItemKind::Edit, "", 62, 7, 122, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Postnr:", 7, 24, 52, 8, 0},
    {1801, DlgItemKind::Edit, "", 62, 22, 122, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Ort:", 7, 39, 52, 8, 0},
    {1802, DlgItemKind::Edit, "", 62, 37, 122, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Besöksadress:", 7, 54, 52, 8, 0},
    {1803, DlgItemKind::Edit, "", 62, 52, 122, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Telefon:", 7, 69, 52, 8, 0},
    {1804, DlgItemKind::Edit, "", 62, 67, 122, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Fax:", 7, 84, 52, 8, 0},
    {1805, DlgItemKind::Edit, "", 62, 82, 122, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "E-post:", 7, 99, 52, 8, 0},
    {1806, DlgItemKind::Edit, "", 62, 97, 122, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Antal", 62, 114, 58, 8, 0},
    {IDC_STATIC, DlgItemKind::Static, "Röster/aktie", 126, 114, 58, 8, 0},
    {IDC_STATIC, DlgItemKind::Static, "A-aktier:", 7, 126, 52, 8, 0},
    {1807, DlgItemKind::Edit, "", 62, 124, 58, 12, DIS_TABSTOP},
    {1808, DlgItemKind::Edit, "", 126, 124, 58, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "B-aktier:", 7, 141, 52, 8, 0},
    {1809, DlgItemKind::Edit, "", 62, 139, 58, 12, DIS_TABSTOP},
    {1810, DlgItemKind::Edit, "", 126, 139, 58, 12, DIS_TABSTOP},
    {1811, DlgItemKind::Edit, "", 7, 300, 20, 12, DIS_HIDDEN | DIS_DISABLED},
    {1812, DlgItemKind::Edit, "", 30, 300, 20, 12, DIS_HIDDEN | DIS_DISABLED},
    {1813, DlgItemKind::Edit, "", 53, 300, 20, 12, DIS_HIDDEN | DIS_DISABLED},
    {1814, DlgItemKind::Edit, "", 76, 300, 20, 12, DIS_HIDDEN | DIS_DISABLED},
    {1815, DlgItemKind::Edit, "", 99, 300, 20, 12, DIS_HIDDEN | DIS_DISABLED},
    {1816, DlgItemKind::Edit, "", 122, 300, 20, 12, DIS_HIDDEN | DIS_DISABLED},
    {IDC_STATIC, DlgItemKind::Static, "VD", 196, 9, 70, 8, 0},
    {1817, DlgItemKind::Edit, "", 268, 7, 145, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Styrelseordf.", 196, 24, 70, 8, 0},
    {1818, DlgItemKind::Edit, "", 268, 22, 145, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Aukt.rev", 196, 39, 70, 8, 0},
    {1819, DlgItemKind::Edit, "", 268, 37, 145, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Godk.rev", 196, 54, 70, 8, 0},
    {1820, DlgItemKind::Edit, "", 268, 52, 145, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Styrelseledamot1", 196, 69, 70, 8, 0},
    {1821, DlgItemKind::Edit, "", 268, 67, 145, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Styrelsesuppleant1", 196, 84, 70, 8, 0},
    {1822, DlgItemKind::Edit, "", 268, 82, 145, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Styrelsens säte", 196, 99, 70, 8, 0},
    {1823, DlgItemKind::Edit, "", 268, 97, 145, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Kontaktperson", 196, 114, 70, 8, 0},
    {1824, DlgItemKind::Edit, "", 268, 112, 145, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::GroupBox, "Rapporttyp mm", 196, 130, 217, 52, 0},
    {IDC_FTGAR_ARSRED, DlgItemKind::RadioButton, "Årsr&edovisning", 203, 142, 90, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_FTGAR_DELARS, DlgItemKind::RadioButton, "De&lårsrapport", 203, 155, 90, 10, 0},
    {IDC_FTGAR_STOR, DlgItemKind::RadioButton, "S&tor samtrak", 305, 142, 100, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_FTGAR_LITEN, DlgItemKind::RadioButton, "Lite&n samtrak", 305, 155, 100, 10, 0},
    {IDC_FTGAR_K3, DlgItemKind::Static, "", 203, 169, 100, 8, 0},
    {IDC_FTGAR_UNIT_TEXT, DlgItemKind::Static, "Enhet: #", 7, 160, 177, 8, DIS_NOPREFIX},
    {IDC_STATIC, DlgItemKind::Static, "Välj &utseende på enhet:", 7, 176, 120, 8, 0},
    {IDC_FTGAR_LOOK, DlgItemKind::ComboBox, "", 134, 174, 50, 100, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_STATIC, DlgItemKind::Static, "Visa disposition av årets resultat i:", 7, 192, 125, 8, 0},
    {IDC_FTGAR_DISPOSITION, DlgItemKind::ComboBox, "", 134, 190, 50, 100, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_STATIC, DlgItemKind::Static, "Övriga fält:", 7, 210, 100, 8, 0},
    {IDC_FTGAR_GRID, DlgItemKind::Static, "GXWND", 7, 220, 406, 72, DIS_TABSTOP},
    {IDC_FTGAR_TRANSFER, DlgItemKind::PushButton, "Överför uppgifter från #Pelgo Kundbas#", 7, 298, 170, 14,
     DIS_TABSTOP},
    {IDC_FTGAR_OK, DlgItemKind::DefPushButton, "&OK", 253, 298, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 308, 298, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 363, 298, 50, 14, DIS_TABSTOP},
};
// clang-format on

const DlgTemplate kFtgArTemplate{IDD_FTGUPPG_AR, "Grunduppgifter årsredovisning", 420, 319, 0, kFtgArItems,
                                 static_cast<int>(std::size(kFtgArItems))};

// Gives null for controls that are not detail edits, such as the combos, and the notification
// handlers rely on that to tell them apart. The pointer goes into the static table of
// ArDetailEdits, so it stays valid after the call.
const ArDetailEdit* FtgArEdit(int id) {
    for (const ArDetailEdit& edit : ArDetailEdits())
        if (edit.id == id) return &edit;
    return nullptr;
}

// Selects the entry equal to the text, letter case not counting; else the
// first.
void FtgArSelect(CPCombo& combo, const std::vector<CString>& entries, const CString& text) {
    // Starting at 0 makes the first entry the fallback. The loop runs on after a match, so of
    // several equal entries the last wins. With the entries kr, SEK, kkr, Mkr and the text "KKR",
    // index becomes 2.
    int index = 0;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].CompareNoCase(text) == 0) index = static_cast<int>(i);
    combo.ResetContent(false);
    for (const CString& entry : entries) combo.AddString(entry);
    // With no entries, index 0 would lie outside the vector.
    if (!entries.empty()) {
        combo.setCurrentIndex(index);
        combo.SetText(entries[static_cast<size_t>(index)]);
    }
}

}  // namespace

CForetagsUppgAR::CForetagsUppgAR(ArBaseDataChoice& choice, CKHAppData& launch, CSamtrakData* group,
                                 CArReportCtrl* report, QWidget* parent)
    : CBokslutBaseDialog(kFtgArTemplate, parent), m_choice(choice), m_launch(launch), m_pGroup(group),
      m_pReport(report) {
    // The closing's lock decides whether the details may change.
    m_bArsredovisning = 0;
    // With a report the dialog works on the controller's own field list, so grid edits reach the
    // report's fields at once. Without one, m_ownFields owns a list filled from the group, and
    // m_fields points to it as long as the dialog lives.
    if (report) {
        m_fields = &report->RefreshFields();
    } else {
        m_ownFields = std::make_unique<CArFieldMan>();
        m_ownFields->RefreshFields(group);
        m_fields = m_ownFields.get();
    }
    // Taken before the grid data exists, since cell edits write straight into m_fields and
    // OnCancel needs the user fields as they were.
    m_snapshot = TakeArFieldSnapshot(*m_fields);
    // The grid data keeps references to the field list and to m_changed. m_ownFields and m_changed
    // are declared before m_grid, so they are destroyed after it; keep that order.
    m_grid = std::make_unique<CFtgUppgARGridData>(*m_fields, m_changed);
    CARSel documents;
    (void)documents.Collect(report);
    // Counted once, at construction; ApplyEnabling uses this number for as long as the dialog is
    // open.
    m_nDocuments = documents.GetCount();
}

CForetagsUppgAR::~CForetagsUppgAR() {
    // The window has to go while the grid data and the other members still exist. They are
    // destroyed right after this body, before the base class destructor runs.
    if (IsWindowCreated()) DestroyWindow();
}

bool CForetagsUppgAR::OnInitDialog() {
    const bool result = CBokslutBaseDialog::OnInitDialog();
    (void)m_grid->GetGridWindow().SetGridData(this, IDC_FTGAR_GRID, m_grid.get(), nullptr);

    // This class keeps plain pointers to the control objects made here and never deletes them
    // itself, which is why auto-delete is turned on for each.
    m_type = new CPRadio(this);
    m_type->SetAutoDelete(true);
    // No length is passed along with the ids; -1 closes the list.
    const int typeIds[] = {IDC_FTGAR_ARSRED, IDC_FTGAR_DELARS, -1};
    (void)m_type->Attach(this, typeIds);
    (void)m_type->SetValue(m_choice.delarsrapport ? IDC_FTGAR_DELARS : IDC_FTGAR_ARSRED);
    m_size = new CPRadio(this);
    m_size->SetAutoDelete(true);
    const int sizeIds[] = {IDC_FTGAR_STOR, IDC_FTGAR_LITEN, -1};
    (void)m_size->Attach(this, sizeIds);
    (void)m_size->SetValue(m_choice.stor ? IDC_FTGAR_STOR : IDC_FTGAR_LITEN);

    const CSamtrakData* group = m_pGroup;
    SetItemText(IDC_FTGAR_K3, IsK3Group(group) ? "K3 används" : "");
    m_disposition = new CPCombo(this);
    m_disposition->SetAutoDelete(true);
    m_disposition->Attach(this, IDC_FTGAR_DISPOSITION, PEF_DEFAULT);
    // A stored unit that is not in the list shows as the first entry, kr, and OK then writes what
    // the combo shows back to m_choice.
    FtgArSelect(*m_disposition, ArDispositionUnits(), m_choice.dispositionUnit);
    m_look = new CPCombo(this);
    m_look->SetAutoDelete(true);
    m_look->Attach(this, IDC_FTGAR_LOOK, PEF_DEFAULT);
    // The choices depend on the unit index, so the stored look is matched only against the looks
    // of that unit.
    FtgArSelect(*m_look, ArUnitLooks(m_choice.unitIndex), m_choice.unitLook);
    SetItemText(IDC_FTGAR_UNIT_TEXT, FormatString("Enhet: %s", group ? group->m_Enhet.GetText() : CString()));

    for (const ArDetailEdit& detail : ArDetailEdits()) {
        auto* edit = new CPEdit(this);
        edit->SetAutoDelete(true);
        // The four share edits, numbers and votes for A and B shares, are attached with other
        // flags than the text edits.
        const bool count = detail.id >= 1807 && detail.id <= 1810;
        (void)edit->Attach(this, detail.id, count ? (PEF_EDITABLE | PEF_NUM2) : PEF_DEFAULT);
        // Details with an accessor show the launch data. 1821 and 1822 have none and show the
        // value from the field list.
        edit->SetText(detail.value ? CString(*detail.value(m_launch)) : m_fields->GetFieldValue(detail.field));
    }
    const bool transfer = ShellServices().standalone && !ShellServices().counselLink;
    // Only a program started by neither the client manager nor CounselLink
    // may fetch from the client manager.
    ShowCtrl(IDC_FTGAR_TRANSFER, transfer);
    EnableCtrl(IDC_FTGAR_TRANSFER, transfer);
    // Runs after the radio buttons have their starting values, because the enabling depends on the
    // checked report type.
    ApplyEnabling();
    return result;
}

void CForetagsUppgAR::ApplyEnabling() {
    // Before OnInitDialog has made m_type, the report counts as an annual one.
    const bool annual = !m_type || m_type->GetCheckedId() != IDC_FTGAR_DELARS;
    // Once there are documents the answer is the same for both report types. With none it follows
    // the chosen type, so it has to be worked out again when the type changes.
    const ArBaseDataEnabling enabling = ArBaseDataEnablingFor(m_nDocuments, annual);
    EnableCtrl(IDC_FTGAR_ARSRED, enabling.type);
    EnableCtrl(IDC_FTGAR_DELARS, enabling.type);
    EnableCtrl(IDC_FTGAR_STOR, enabling.size);
    EnableCtrl(IDC_FTGAR_LITEN, enabling.size);
}

int CForetagsUppgAR::OnCtrlChanged(const PCtrlNotify& n) {
    // An id is listed once however many change notices arrive, so the single erase in
    // OnCtrlCommitted clears it. Ten notices from 1802 leave one 1802.
    if (FtgArEdit(n.id) && std::find(m_editedIds.begin(), m_editedIds.end(), n.id) == m_editedIds.end())
        m_editedIds.push_back(n.id);
    return CBokslutBaseDialog::OnCtrlChanged(n);
}

int CForetagsUppgAR::OnCtrlCommitted(const PCtrlNotify& n) {
    // Only a committed change names its field (leaving a field unchanged
    // commits it too).
    const auto edited = std::find(m_editedIds.begin(), m_editedIds.end(), n.id);
    // A changed 1807 adds both "Antal A-aktier" and "Vinst per aktie" on commit. Its id is then
    // taken off the list, so a second commit without a new change adds nothing.
    if (const ArDetailEdit* edit = FtgArEdit(n.id); edit && edited != m_editedIds.end()) {
        m_editedIds.erase(edited);
        m_changed.Add(edit->field);
        for (const CString& extra : ArDetailExtraNames(n.id)) m_changed.Add(extra);
    }
    const int result = CBokslutBaseDialog::OnCtrlCommitted(n);
    // The commit may have switched the report type, so the enabling is worked out anew each time.
    ApplyEnabling();
    return result;
}

// Reads the texts out of the controls, keyed by control id, so that StoreArDetails can do its work
// without knowing the window.
ArDetailTexts CForetagsUppgAR::CollectTexts() const {
    ArDetailTexts texts;
    for (const ArDetailEdit& edit : ArDetailEdits()) texts.edits.emplace_back(edit.id, GetItemText(edit.id));
    return texts;
}

// The controller refills its field grid only when the dialog has worked on the controller's own
// list. A list owned by the dialog ends with the dialog.
void CForetagsUppgAR::PersistFields() {
    if (m_pReport && m_fields == &m_pReport->GetFieldMan()) m_pReport->FillFieldGrid();
}

// Shared by OK and the transfer. The texts are read once, and both the launch data and the field
// list are written from that one set. PersistFields follows StoreArDetails so that the controller
// fills its grid from the finished list.
void CForetagsUppgAR::StoreAll() {
    const ArDetailTexts texts = CollectTexts();
    for (const ArDetailEdit& edit : ArDetailEdits())
        if (edit.value) *edit.value(m_launch) = texts.Get(edit.id);
    StoreArDetails(*m_fields, m_launch, texts, *m_grid);
    PersistFields();
    if (m_pGroup) {
        m_pGroup->SetModified(1);
        m_pGroup->RefreshTitle();
    }
}

void CForetagsUppgAR::OnOkButton() {
    // The focused edit and the current grid cell may still hold input that is not committed.
    // Committing first lets OnCtrlCommitted and SetCellText add the names to m_changed, and puts
    // the cell's value in the grid data that StoreAll writes from.
    CommitFocusedCtrl();
    (void)m_grid->GetGridWindow().CommitCurrentCell();
    StoreAll();
    // Missing controls have defaults: without m_type the report is an annual one, without m_size
    // the group is large, and without a combo its choice stays as it was.
    m_choice.delarsrapport = m_type && m_type->GetCheckedId() == IDC_FTGAR_DELARS;
    m_choice.stor = !m_size || m_size->GetCheckedId() != IDC_FTGAR_LITEN;
    if (m_look) m_choice.unitLook = FromQString(m_look->currentText());
    if (m_disposition) m_choice.dispositionUnit = FromQString(m_disposition->currentText());
    // The finished parts of the report that show a changed detail are
    // marked changed again (the open window repaints through the report's
    // listener).
    std::vector<CString> changed = m_changed.Get();
    // Comes after StoreAll, so the report is checked with the new values already in the field
    // list.
    UpdateReportFields(m_pReport, changed);
    EndDialog(IDOK);
}

// The dedicated edits need no undoing, since their texts reach the launch data and the field list
// only through StoreAll.
void CForetagsUppgAR::OnCancel() {
    // Grid edits went into the field list at once: they are taken back.
    RestoreArFieldSnapshot(*m_fields, m_snapshot);
    // Has to follow the restore, or the controller would fill its grid from the cancelled values.
    PersistFields();
    CBokslutBaseDialog::OnCancel();
}

void CForetagsUppgAR::OnTransfer() {
    for (const ArDetailEdit& edit : ArDetailEdits()) SetItemText(edit.id, CString());
    // Without a group the period goes to the client program as two empty texts.
    const CString start = m_pGroup ? m_pGroup->m_RakStart.GetText() : CString();
    const CString end = m_pGroup ? m_pGroup->m_RakSlut.GetText() : CString();
    const CString answer = CallClientProgram(false, CString(m_launch.m_customerNo), start, end, 0, 0, 0);
    // An empty answer ends the transfer before the launch data, the field list or the snapshot has
    // been touched.
    if (answer.IsEmpty()) {
        (void)PWarningBox(FormatString("Gick ej att uppdatera från %s", SubstituteProductNameText("#Pelgo Kundbas#")),
                          "OK", 1, 1, 0);
        return;
    }
    // The answer is read the way start parameters are: an answer of 1234 becomes "-k 1234", and
    // m_launch takes its new details from that.
    CString commandLine = FormatString("-k %s", answer);
    (void)m_launch.ReadStartParameters(commandLine);
    for (const ArDetailEdit& edit : ArDetailEdits())
        if (edit.value) SetItemText(edit.id, CString(*edit.value(m_launch)));
    CString member;
    CString deputy;
    // Only the first member and the first deputy have edits of their own. The split writes the
    // remaining names to the field list as numbered fields.
    SplitArBoardLists(*m_fields, m_launch, member, deputy);
    SetItemText(1821, member);
    SetItemText(1822, deputy);
    // Must come between the split and StoreAll. StoreAll writes the grid's names and values back
    // to the field list, so rows read before the split would put the old board names over the new
    // ones.
    m_grid->Reload();
    StoreAll();
    m_grid->GetGridWindow().UpdateFromData(m_grid.get());
    // Every detail is named as changed, without comparing old and new texts.
    for (const ArDetailEdit& edit : ArDetailEdits()) m_changed.Add(edit.field);
    // What the transfer stored stays even if the dialog is cancelled.
    m_snapshot = TakeArFieldSnapshot(*m_fields);
}

bool CForetagsUppgAR::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED) {
        // IDOK is taken as well as the button's own id, 1000. Left to the base class, it would
        // bypass the storing in OnOkButton.
        if (id == IDC_FTGAR_OK || id == IDOK) {
            OnOkButton();
            return true;
        }
        if (id == IDC_FTGAR_TRANSFER) {
            OnTransfer();
            return true;
        }
    }
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}

// The hooks are the dialog's edges: each takes the main window, the open
// group and its report when it runs.
void InstallCompanyDetailsDialog() {
    SetupDialogs().runAnnualReportBaseData = [](ArBaseDataChoice& choice, CKHAppData& launch) {
        CMainFrame* frame = CMainFrame::Get();
        // The dialog writes into the opener's choice and launch data by reference, so the opener
        // needs the returned result to know whether to use them.
        CForetagsUppgAR dialog(choice, launch, GetSamtrakData(), GetArReportCtrl(), frame);
        const int result = dialog.DoModal();
        if (result == IDOK && frame) RepaintArWindow(*frame);
        return result;
    };
    SetupDialogs().annualReportSizeChanged = [] {
        // The group's named values (the size among them) read again.
        if (CArReportCtrl* ctrl = GetArReportCtrl()) (void)ctrl->RefreshFields();
        if (CMainFrame* frame = CMainFrame::Get()) RepaintArWindow(*frame);
    };
}
