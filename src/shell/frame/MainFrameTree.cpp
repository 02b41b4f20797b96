// The main frame's document tree: the "Dokument" bar's content, the tree's
// commands (the navigation and the done mark) and the table windows its
// entries open.
#include <QDockWidget>

#include "foundation/env/Message.h"
#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "shell/app/SamtrakApp.h"
#include "shell/frame/FrameDocTree.h"
#include "shell/frame/FrameTools.h"
#include "shell/group/DocumentTreeBar.h"
#include "shell/group/WorksheetCommands.h"
#include "shell/views/ActiveDlgView.h"

// Installs three hooks in the shared shell services so that other code can refresh, repaint or
// select in the tree without knowing the frame. Each hook looks up m_bar when it is called, not
// when it is set. A call that comes before SetBar, or after SetBar(nullptr), therefore does
// nothing.
CFrameDocTree::CFrameDocTree(CMainFrame& frame) : m_frame(frame) {
    ShellServicesState& services = ShellServices();
    services.refreshDocumentTree = [this] {
        if (CBilageListDialog* dialog = m_bar ? m_bar->GetDialog() : nullptr) dialog->UpdateBilageLista();
    };
    services.repaintDocumentTree = [this] {
        if (CBilageListDialog* dialog = m_bar ? m_bar->GetDialog() : nullptr) dialog->RedrawCurrentItem();
    };
    services.selectTreeDocument = [this](CDocTempl& document) {
        if (CBilageListDialog* dialog = m_bar ? m_bar->GetDialog() : nullptr) dialog->SelectDocument(document);
    };
}

// The hooks captured this object's pointer, so they must be emptied before it goes. They are
// cleared whoever set them last, so an old tree has to be released before a new one is
// constructed.
CFrameDocTree::~CFrameDocTree() {
    ShellServicesState& services = ShellServices();
    services.refreshDocumentTree = nullptr;
    services.repaintDocumentTree = nullptr;
    services.selectTreeDocument = nullptr;
}

void CFrameDocTree::OpenGroupTableWindow() { m_frame.OpenGroupTableWindow(); }

void CFrameDocTree::OpenCompanyTableWindow(int companyId) { m_frame.OpenCompanyTableWindow(companyId); }

void CFrameDocTree::RunCommand(int id) { (void)m_frame.SendCommand(id); }

// Without a list the tree fields of state keep the values the caller gave them.
void CFrameDocTree::Fill(FrameCmdState& state) const {
    const CBilageList* list = m_bar ? m_bar->GetList() : nullptr;
    if (list == nullptr) return;
    const CDocumentTreeList& tree = list->Tree();
    const DocTreeItem* selected = tree.GetSelectedItem();
    state.treeHasSelection = tree.IsSelectedNotHeading();
    // treeHasSelection comes first so that selected is read only when an entry other than a
    // heading is selected.
    state.treeCanMarkSelection = state.treeHasSelection && selected->stateKind != kDocStateNone;
    state.treeSelectionMarked = tree.IsSelectedDone();
    state.treeCanDeleteSelection = tree.IsSelectedDocument();
    const int index = tree.GetCurSel();
    // A negative index means no current row, and no search is started from it. A negative search
    // result means there is no entry to move to in that direction.
    state.treeHasPrevious = index >= 0 && tree.FindNavigableItem(index, kNavigatePrevious) >= 0;
    state.treeHasNext = index >= 0 && tree.FindNavigableItem(index, kNavigateNext) >= 0;
}

// ---------------------------------------------------------------------------
// CMainFrame

bool CMainFrame::CreateDocumentTree() {
    if (!m_treeBar) return false;
    // Made before the bar, whose constructor takes it by reference. If Create fails below, this
    // object stays with its hooks installed, but they find no bar and do nothing.
    m_docTree = std::make_unique<CFrameDocTree>(*this);
    auto* bar = new CMyBar(*m_docTree, m_treeBar);
    if (!bar->Create()) {
        delete bar;
        return false;
    }
    // The old content must be fetched before setWidget, since widget() returns the new bar
    // afterwards. The dock widget becomes the parent of the bar and so owns it, while the replaced
    // widget is deleted here.
    QWidget* empty = m_treeBar->widget();
    m_treeBar->setWidget(bar);
    delete empty;
    m_pMyBar = bar;
    // From here on the service hooks reach the dialog.
    m_docTree->SetBar(bar);
    SetTreeState(m_docTree.get());
    return true;
}

// The frame's state pointer is withdrawn first, because it refers to the object that reset
// destroys. The bar itself is not deleted here, as it belongs to the dock widget.
void CMainFrame::ReleaseDocumentTree() {
    SetTreeState(nullptr);
    if (m_docTree) m_docTree->SetBar(nullptr);
    m_docTree.reset();
}

CBilageListDialog* CMainFrame::GetBilageListDialog() const { return m_pMyBar ? m_pMyBar->GetDialog() : nullptr; }

CDocTreeTargets* CMainFrame::GetDocTreeTargets() const { return m_docTree.get(); }

CBilageList* CMainFrame::GetBilageList() const { return m_pMyBar ? m_pMyBar->GetList() : nullptr; }

// The tree handlers look up the dialog each time they run, so registration does not depend on the
// tree having been created.
void CMainFrame::RegisterTreeHandlers() {
    for (int id : {ID_FIRST_DOCUMENT, ID_PREVIOUS_DOCUMENT, ID_NEXT_DOCUMENT, ID_LAST_DOCUMENT})
        AddCommandHandler(id, [this, id] {
            if (CBilageListDialog* dialog = GetBilageListDialog()) (void)dialog->Navigate(id);
        });
    AddCommandHandler(ID_NEW_RECORD, [] { (void)WorksheetCommands().NewVerifOrDocument(); });
    AddCommandHandler(ID_OPEN_DOCUMENT, [] { (void)WorksheetCommands().ShowBilageListDialog(); });
    // Both ids toggle the mark of the selected entry. With the tree bar hidden the command is
    // ignored, so an entry the user cannot see is not changed.
    for (int id : {ID_MARK_DONE, ID_AR_DONE})
        AddCommandHandler(id, [this] {
            CBilageListDialog* dialog = GetBilageListDialog();
            if (dialog && m_treeBar && m_treeBar->isVisible()) (void)dialog->ToggleSelectedDone();
        });
}

void CMainFrame::SelectMyPageInTree() {
    CBilageListDialog* dialog = GetBilageListDialog();
    if (!dialog) return;
    (void)dialog->GetList().SelectMyPageItem();
    dialog->UpdateButtons();
}

void CMainFrame::OpenCompanyTableWindow(int companyId) {
    // The order matters: the active view is asked to leave only when a group is open, and a
    // refusal stops the command before any message or window appears.
    if (!m_app.IsGroupOpen() || !LeaveActiveDlgView()) return;
    const CSamtrakData* group = GetSamtrakData();
    if (!group || group->m_BolagHanterare.GetSize() == 0) {
        (void)MessageWarningType("Samtraken innehåller inga bolag. Gå in under Arkiv/Samtrakuppgifter för att lägga "
                                 "upp bolag",
                                 MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (const auto& open = FrameTools().openCompanyTable) open(companyId, 0, true);
}

void CMainFrame::SelectCompanyTableInTree(int companyId) {
    if (CBilageList* list = GetBilageList()) (void)list->SelectTableItem(companyId);
}

// The group's entry is selected after the window hook has run, and also when no hook is set.
void CMainFrame::OpenGroupTableWindow() {
    if (!m_app.IsGroupOpen() || !LeaveActiveDlgView()) return;
    if (const auto& open = FrameTools().openGroupTable) open();
    if (CBilageList* list = GetBilageList()) (void)list->SelectGroupTableItem();
}
