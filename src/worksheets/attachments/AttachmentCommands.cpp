/*
 * Carries out the document tree's commands on the open group's attached documents, and asks the
 * user for a file or for a name and placement. The tree gets copies of the items' data, not the
 * items; a later command comes back with an id, which is looked up in the store of this or the
 * previous year. Without an open group the commands do nothing. Edits, deletions and status
 * changes mark the group as changed.
 */
#include "worksheets/attachments/AttachmentCommands.h"

#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "shell/frame/MainFrame.h"
#include "uiframework/desktop/FileDialog.h"
#include "worksheets/attachments/BlkOLESettingDlg.h"
#include "worksheets/attachments/OLEStore.h"

namespace {

// Null also for a group that exists but is not open, so callers need just one test.
CSamtrakData* GroupWithAttachments() {
    CSamtrakData* group = GetSamtrakData();
    return group && group->m_bOpen ? group : nullptr;
}

}  // namespace

std::vector<DocTreeAttachment> GetAttachmentEntries(bool previousYear) {
    std::vector<DocTreeAttachment> entries;
    CSamtrakData* group = GroupWithAttachments();
    if (!group) return entries;
    const COLEHandler& store = group->GetOLEHandler(previousYear);
    for (int i = 0; i < store.GetItemCount(); ++i) {
        const COLEExCntrItem* item = store.GetItemAt(i);
        if (!item) continue;
        DocTreeAttachment entry;
        entry.id = item->m_nID;
        entry.name = item->m_strName;
        entry.place = item->m_nPlacement;
        entry.state = item->m_Status.m_nStatus;
        entry.marker = item->m_nCopied != 0;
        entry.mimeType = item->m_strMimeType;
        entries.push_back(entry);
    }
    return entries;
}

void OpenAttachmentById(int id) {
    if (CSamtrakData* group = GroupWithAttachments()) (void)group->GetOLEHandler(false).OpenItem(id);
}

bool EditAttachment(int id, bool previousYear) {
    CSamtrakData* group = GroupWithAttachments();
    // Without a group the item is null too, so the test below also covers the later use of group.
    COLEExCntrItem* item = group ? group->GetOLEHandler(previousYear).FindItem(id) : nullptr;
    if (!item) return false;
    CBlkOLESettingDlg dialog(item, CMainFrame::Get());
    if (dialog.DoModal() != IDOK) return false;
    group->SetModified(1);
    UpdateBilageLista();
    return true;
}

void DeleteAttachmentById(int id) {
    CSamtrakData* group = GroupWithAttachments();
    if (!group || !group->GetOLEHandler(false).FindItem(id)) return;
    (void)group->GetOLEHandler(false).DeleteItem(id);
    group->SetModified(1);
}

void SetAttachmentDoneById(int id, bool previousYear, bool done) {
    CSamtrakData* group = GroupWithAttachments();
    CStatus* status = group ? group->GetOLEHandler(previousYear).GetItemStatus(id) : nullptr;
    if (!status) return;
    if (done)
        status->SetKlar();
    else
        status->SetIngen();
    // Reached whenever the item was found, even if its status already was the one asked for.
    group->SetModified(1);
}

bool CAttachmentUi::AskSettings(CString& name, int& placement) {
    // The dialog gets no item here, so the answers are read from the dialog itself; unless it ends
    // with OK, both arguments keep their values.
    CBlkOLESettingDlg dialog(nullptr, CMainFrame::Get());
    if (dialog.DoModal() != IDOK) return false;
    name = dialog.GetName();
    placement = dialog.GetPlacement();
    return true;
}

bool CAttachmentUi::ChooseFile(CString& path) {
    // The filter is a row of label and pattern pairs divided by bars and closed by a double bar;
    // semicolons divide the patterns within one pair.
    CPFileDialog picker(true, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                        "Alla filer (*.*)|*.*|PDF-filer (*.pdf)|*.pdf|Bilder (*.png;*.jpg;*.jpeg;*.bmp;*.gif)|"
                        "*.png;*.jpg;*.jpeg;*.bmp;*.gif||",
                        CMainFrame::Get());
    picker.SetTitle("Skapa OLE-bilaga");
    if (picker.DoModal() != IDOK) return false;
    path = picker.GetPathName();
    return !path.IsEmpty();
}
