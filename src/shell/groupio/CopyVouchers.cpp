/*
 * Copies chosen documents from the previous year's stores into this year's. The dialog fills its
 * list from the worksheet store and from the attachments that the registered worksheet commands
 * report, and CopySelected passes the selected documents to CopyPreviousYearDocument, which
 * branches on attachment or worksheet. Either branch clones the source into the current year and
 * marks the source as copied. RunCopyVouchers wraps the dialog and recalculates the columns
 * afterwards.
 */
#include "shell/groupio/CopyVouchers.h"

#include <iterator>
#include <vector>

#include "foundation/env/Message.h"
#include "model/data/SamtrakData.h"
#include "model/documents/DocHant.h"
#include "model/documents/DocTempl.h"
#include "model/services/GroupServices.h"
#include "model/services/ShellServices.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/DocumentTreeBar.h"
#include "shell/group/WorksheetCommands.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/dialog/AnchorLayout.h"
#include "uiframework/dialog/PMessageBox.h"

namespace {

// clang-format off
const DlgItem kCopyVerifItems[] = {
    {IDC_COPY_VERIF_LABEL, DlgItemKind::Static, "&Dokument från föregående år/period", 7, 7, 160, 9, 0},
    {IDC_COPY_VERIF_LIST, DlgItemKind::ListBox, "", 7, 18, 160, 150, DIS_TABSTOP | DIS_VSCROLL | DIS_MULTISEL},
    {IDC_COPY_VERIF_COPY, DlgItemKind::DefPushButton, "&Kopiera", 175, 18, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 175, 36, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 175, 54, 50, 14, DIS_TABSTOP},
    {IDC_COPY_VERIF_GROUP, DlgItemKind::GroupBox, "Överföring av uppgifter", 7, 173, 218, 50, 0},
    {IDC_COPY_VERIF_UB_TILL_IB, DlgItemKind::CheckBox, "&UB till IB", 14, 185, 200, 10, DIS_TABSTOP},
    {IDC_COPY_VERIF_JUSTERING, DlgItemKind::CheckBox, "&Överföring av uppgifter (just. kolumn)", 14, 197, 200, 10,
     DIS_TABSTOP},
    {IDC_COPY_VERIF_FOTNOTER, DlgItemKind::CheckBox, "&Fg års/periods fotnot/kommentar", 14, 209, 200, 10,
     DIS_TABSTOP},
    {IDC_COPY_VERIF_NOTE, DlgItemKind::Static, "Verifikationer markerade med asterisk * är kopierade", 7, 229, 218, 9,
     DIS_NOPREFIX},
};
// clang-format on
const DlgTemplate kCopyVerifTemplate{IDD_COPY_VERIF, "Kopiera verifikationer från föregående år/period", 232, 244, 0,
                                     kCopyVerifItems, static_cast<int>(std::size(kCopyVerifItems))};

// The argument of GetOLEHandler chooses the year, true for the previous one. An unknown id gets
// its warning here, while a failed clone returns without a second one.
bool CopyPreviousYearAttachment(CSamtrakData& group, int id) {
    COLEHandler& previous = group.GetOLEHandler(true);
    COLEHandler& current = group.GetOLEHandler(false);
    COLEExCntrItem* source = previous.FindItem(id);
    if (!source) {
        MessageWarning("Kopieringen misslyckades");
        return false;
    }
    // The store has told why a file could not be copied.
    COLEExCntrItem* copy = current.CloneItem(previous, id);
    if (!copy) return false;
    if (ShellServices().refreshDocumentTree) ShellServices().refreshDocumentTree();
    group.SetModified(1);
    // Set only once the copy exists, so a failed copy leaves the source unmarked. The copy gets 0
    // so that it does not count as copied itself.
    source->m_nCopied = 1;
    copy->m_nCopied = 0;
    return true;
}

bool CopyPreviousYearWorksheet(CSamtrakData& group, int id, const CDocCopyOptions& options) {
    CDocTempl* source = group.GetDocHant(true).FindTempl(id);
    // An unknown id and a source that cannot be cloned both leave this null and share one warning.
    std::unique_ptr<CDocTempl> copy = source ? source->Clone(options) : nullptr;
    if (!copy) {
        MessageWarning("Verifikationen/blanketten Försäljning av dotterföretag kan ej kopieras");
        return false;
    }
    // Marked after cloning, so the clone is made before this call touches the source's flag.
    source->m_bDocFlag = true;
    (void)group.GetDocHant(false).Add(std::move(copy));
    return true;
}

}  // namespace

bool PreviousYearHasDocuments(CSamtrakData& group) {
    CDocHant& store = group.GetDocHant(true);
    // Worksheets and the voucher list are counted separately; one entry in either is enough, and
    // the attachments are then not asked.
    if (store.GetSize() > 0 || store.GetVerifLista().GetSize() > 0) return true;
    const COLEHandler& attachments = group.GetOLEHandler(true);
    return attachments.IsAvailable() && attachments.HasItems();
}

bool CopyPreviousYearDocument(CSamtrakData& group, int id, bool attachment, const CDocCopyOptions& options) {
    // The id alone does not say which store it belongs to, so the flag decides. The options are
    // not used for an attachment.
    return attachment ? CopyPreviousYearAttachment(group, id) : CopyPreviousYearWorksheet(group, id, options);
}

CCopyVerifDlg::CCopyVerifDlg(QWidget* parent)
    : CBaseDialog2(kCopyVerifTemplate, parent), m_list(std::make_unique<CBilageList>(true)),
      m_ubTillIb(std::make_unique<CPCheckButton>()), m_justering(std::make_unique<CPCheckButton>()),
      m_fotnoter(std::make_unique<CPCheckButton>()) {}

// Defined here because unique_ptr needs the complete control types to delete them, and the header
// only declares them.
CCopyVerifDlg::~CCopyVerifDlg() = default;

CDocCopyOptions CCopyVerifDlg::GetOptions() {
    CDocCopyOptions options;
    options.ubTillIb = m_ubTillIb->IsChecked();
    options.justering = m_justering->IsChecked();
    options.fotnoter = m_fotnoter->IsChecked();
    return options;
}

// The base class runs first, then the controls are attached, and only then is the list filled.
// Without a group the list is not filled.
bool CCopyVerifDlg::OnInitDialog() {
    const bool result = CBaseDialog2::OnInitDialog();
    (void)m_list->Attach(this, IDC_COPY_VERIF_LIST);
    (void)m_ubTillIb->Attach(this, IDC_COPY_VERIF_UB_TILL_IB);
    (void)m_justering->Attach(this, IDC_COPY_VERIF_JUSTERING);
    (void)m_fotnoter->Attach(this, IDC_COPY_VERIF_FOTNOTER);
    if (CSamtrakData* group = GetSamtrakData()) {
        const std::vector<DocTreeAttachment> attachments = WorksheetCommands().GetAttachments(true);
        m_list->FillDocumentList(*group, true, group->GetDocHant(true), true, attachments);
    }
    return result;
}

// Handles the copy button alone; other commands, Cancel included, go to the base class.
bool CCopyVerifDlg::OnCmdMsg(int id, int code) {
    if (id == IDC_COPY_VERIF_COPY && code == BN_CLICKED) {
        CopySelected();
        return true;
    }
    return CBaseDialog2::OnCmdMsg(id, code);
}

void CCopyVerifDlg::CopySelected() {
    const std::vector<int> selected = m_list->GetListModel().GetSelectedItems();
    if (selected.empty()) {
        MessageWarning("Ingen verifikation var markerad.");
        return;
    }
    CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    const CDocCopyOptions options = GetOptions();
    // The indices refer to the list as it is filled now, so it is refilled only after the loop.
    // One failed document does not stop the others.
    for (const int index : selected) {
        const DocTreeItem* item = m_list->Tree().GetItem(index);
        // Headings, rows that are not documents and rows with id -1 are passed over without a
        // message.
        if (!item || item->heading || item->target != kDocTargetDocument || item->id == -1) continue;
        (void)CopyPreviousYearDocument(*group, item->id, item->IsAttachment(), options);  // failures are told
    }
    // The copied marks show as asterisks.
    const std::vector<DocTreeAttachment> attachments = WorksheetCommands().GetAttachments(true);
    m_list->FillDocumentList(*group, true, group->GetDocHant(true), true, attachments);
    EndDialog(IDOK);
}

void RunCopyVouchers() {
    CSamtrakData* group = GetSamtrakData();
    if (!group || !group->m_bOpen) return;
    {
        // The inner block destroys the dialog before the recalculation starts.
        CCopyVerifDlg dialog(CMainFrame::Get());
        (void)dialog.DoModal();
    }
    // Whatever was chosen, the table shows the store as it is now.
    group->m_KolumnHanterare.RecalcAll(false, nullptr);
}

void AddCopyVouchersHandler(CMainFrame& frame) { frame.AddCommandHandler(ID_COPY_VOUCHERS, [] { RunCopyVouchers(); }); }
