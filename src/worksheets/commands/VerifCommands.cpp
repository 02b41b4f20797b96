#include "worksheets/commands/VerifCommands.h"

#include "foundation/env/Message.h"
#include "model/data/SamtrakData.h"
#include "model/documents/DocHant.h"
#include "model/services/GroupServices.h"
#include "model/services/ShellServices.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/DocumentTreeBar.h"
#include "shell/views/ActiveDlgView.h"
#include "worksheets/commands/SelectVerif2Create.h"
#include "worksheets/general/BilGenTempl.h"
#include "worksheets/trace/TraceDlg.h"

namespace {

// The group whose documents the commands work on; none while no group is
// open.
CSamtrakData* OpenGroup() {
    CSamtrakData* group = GetSamtrakData();
    return group && group->m_bOpen ? group : nullptr;
}

}  // namespace

bool NewVerifOrDocument() {
    CSamtrakData* group = OpenGroup();
    if (!group) return false;
    // The worksheet the user works in is let go first (its question may
    // keep him there).
    if (!LeaveActiveDlgView()) return false;
    CSelectVerif2Create dialog(CMainFrame::Get());
    if (dialog.DoModal() != IDOK || dialog.GetKind() == -1) return false;
    group = OpenGroup();
    if (!group) return false;
    if (dialog.GetKind() == CDocTempl::kTypBilaga) {
        // An attached document is no worksheet: it was made when the store
        // holds one more.
        const int before = group->GetOLEHandler(false).GetItemCount();
        (void)CreateWorksheet(dialog.GetKind(), false, &group->m_DocHant);
        return group->GetOLEHandler(false).GetItemCount() > before;
    }
    CDocTempl* created = CreateWorksheet(dialog.GetKind(), false, &group->m_DocHant);
    if (!created) return false;
    if (auto* general = dynamic_cast<CBilGenTempl*>(created); general && dialog.GetKind() == CDocTempl::kTypBilGen) {
        // The general voucher keeps its type by name.
        const CString name = group->GetElimTypes().GetName(dialog.GetElimTyp());
        general->m_Header.m_strElimTyp = name;
        general->m_Header.m_strVerText = name;
        general->m_Header.m_strTitel = name;
    }
    (void)created->UpdateWindow();
    return true;
}

bool OpenVerif(int id) {
    if (!LeaveActiveDlgView()) return false;
    CSamtrakData* group = OpenGroup();
    CDocTempl* document = group ? group->m_DocHant.FindTempl(id) : nullptr;
    if (!document) return true;
    // The window is opened or brought forward, shows the document and the
    // document tree selects it.
    (void)document->UpdateWindow();
    return true;
}

bool DeleteBilage(int id) {
    CSamtrakData* group = OpenGroup();
    CDocTempl* document = group ? group->m_DocHant.FindTempl(id) : nullptr;
    if (!document) return false;
    const CString title = document->GetNamn();
    const CString question = title.IsEmpty() ? CString("Ska dokumentet tas bort?")
                                             : "Ska dokumentet '" + title + "' tas bort?";
    if (PQuestionBox(question, "&Ja;&Nej", 1, 2, 0) != 1) return false;
    // The question may have let anything happen; the document is looked up
    // again.
    group = OpenGroup();
    document = group ? group->m_DocHant.FindTempl(id) : nullptr;
    if (!document) return false;
    const bool removed = group->m_DocHant.Remove(document);
    group->m_KolumnHanterare.RecalcEliminations();
    UpdateBilageLista();
    return removed;
}

void RenameBilage(const CString& name, int id, CDocHant& store) {
    CDocTempl* document = store.FindTempl(id);
    if (!document) return;
    document->SetNummer(name);
    if (CSamtrakData* group = GetSamtrakData()) group->SetModified(1);
    UpdateBilageLista();
}

bool ShowBilageListDialog() {
    CMainFrame* frame = CMainFrame::Get();
    CDocTreeTargets* targets = frame ? frame->GetDocTreeTargets() : nullptr;
    if (!targets || !OpenGroup()) return false;
    CBilageListDialog dialog(true, *targets, frame);
    return dialog.DoModal() == IDOK;
}

void ShowTraceDialog(int companyId, const CString& column, const CString& row) {
    if (!OpenGroup()) return;
    CTraceDlg dialog(companyId, column, row, CMainFrame::Get());
    (void)dialog.DoModal();
}

void CloseAttachmentDocuments() {
    CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    for (const bool previousYear : {false, true}) {
        COLEHandler& store = group->GetOLEHandler(previousYear);
        store.CreateDoc();
        store.CloseDoc();
    }
}

void InstallWorksheetCommands() {
    static CVerifCommands commands;
    (void)SetWorksheetCommands(&commands);
}
