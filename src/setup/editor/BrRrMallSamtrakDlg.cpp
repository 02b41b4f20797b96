/*
 * Drives the template editor's dialog: two tree lists, one per statement, of which the radio
 * buttons choose the visible one. Commands from buttons and the toolbar meet in OnCmdMsg, which
 * hands them to handlers working on the visible list's tree itself. A handler that changes the
 * rows marks the open group modified, refills the list and finds the earlier selection again by
 * unique id. IsCommandEnabled decides both the greying of the toolbar and whether a command really
 * runs. The last functions tie the dialog to two commands of the main frame, through a runner that
 * can be exchanged.
 */
#include "setup/editor/BrRrMallSamtrakDlg.h"

#include <iterator>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QToolBar>

#include "foundation/env/Message.h"
#include "foundation/format/TextUtil.h"
#include "model/columns/SaldoFromRadID.h"
#include "model/data/SamtrakData.h"
#include "model/dialogs/BaskontoDlg.h"
#include "model/services/ShellServices.h"
#include "setup/BrRrMall.h"
#include "setup/editor/BrRrEditorRules.h"
#include "setup/editor/BrRrSkapaRad.h"
#include "setup/editor/BrRrTemplateCheck.h"
#include "setup/print/BrRrPreview.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/FrameTools.h"
#include "shell/frame/MainFrame.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/QtText.h"

namespace {

// clang-format off
const DlgItem kMallItems[] = {
    {IDC_MALL_BR, DlgItemKind::RadioButton, "&Balansräkning", 7, 7, 70, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_MALL_RR, DlgItemKind::RadioButton, "&Resultaträkning", 80, 7, 80, 10, 0},
    {IDC_MALL_ALLA, DlgItemKind::RadioButton, "A&lla", 230, 7, 40, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_MALL_ANVANDA, DlgItemKind::RadioButton, "&Endast använda", 275, 7, 90, 10, 0},
    {IDC_MALL_HEAD_TEXT, DlgItemKind::Static, "{b:Radtext}", 7, 22, 150, 9, DIS_NOPREFIX},
    {IDC_MALL_HEAD_RAD, DlgItemKind::Static, "{b:Tablårad}", 175, 22, 70, 9, DIS_NOPREFIX},
    {IDC_MALL_HEAD_SALDO, DlgItemKind::Static, "{b:Saldo}", 248, 22, 58, 9, DIS_NOPREFIX | DIS_RIGHT},
    {IDC_MALL_HEAD_FG, DlgItemKind::Static, "{b:Saldo fg}", 308, 22, 58, 9, DIS_NOPREFIX | DIS_RIGHT},
    {IDC_MALL_BRLIST, DlgItemKind::ListBox, "", 7, 32, 365, 190, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_MALL_RRLIST, DlgItemKind::ListBox, "", 7, 32, 365, 190, DIS_TABSTOP | DIS_VSCROLL | DIS_HIDDEN},
    {IDC_MALL_UP, DlgItemKind::PushButton, "", 377, 100, 16, 16, DIS_TABSTOP},
    {IDC_MALL_DOWN, DlgItemKind::PushButton, "", 377, 120, 16, 16, DIS_TABSTOP},
    {IDC_MALL_EXPAND, DlgItemKind::PushButton, "Expand. &alla", 7, 228, 60, 14, DIS_TABSTOP},
    {IDC_MALL_COLLAPSE, DlgItemKind::PushButton, "&Kompr. alla", 71, 228, 60, 14,
     DIS_TABSTOP | DIS_HIDDEN | DIS_DISABLED},
    {IDC_MALL_RUBRIKER, DlgItemKind::PushButton, "Endast r&ubriker", 71, 228, 64, 14, DIS_TABSTOP},
    {IDC_MALL_KONTROLL, DlgItemKind::PushButton, "Kontrollera mallen ...", 139, 228, 80, 14,
     DIS_TABSTOP | DIS_HIDDEN | DIS_DISABLED},
    {IDC_MALL_KONTOINFO, DlgItemKind::PushButton, "Konto&info ...", 139, 228, 58, 14, DIS_TABSTOP},
    {IDC_MALL_PREVIEW, DlgItemKind::PushButton, "&Förhandsgranska ... ", 201, 228, 74, 14, DIS_TABSTOP},
    {IDC_MALL_STANG, DlgItemKind::DefPushButton, "&Stäng", 289, 228, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 343, 228, 50, 14, DIS_TABSTOP},
};
// clang-format on

const DlgTemplate kMallTemplate{IDD_BRRR_MALL,
                                "Balans-/Resultaträkningsmall samtrak;Balans-/Resultaträkningsmall moder",
                                400,
                                249,
                                0,
                                kMallItems,
                                static_cast<int>(std::size(kMallItems))};

// The column headings of both lists: text, row ids, the two balances
// right-aligned.
const int kMallTabStops[] = {IDC_MALL_HEAD_TEXT, IDC_MALL_HEAD_RAD, -IDC_MALL_HEAD_SALDO, -IDC_MALL_HEAD_FG, -1};

// Null when the control is missing or is no button; both callers below test for it.
QAbstractButton* MallButton(const CPDialog& dialog, int id) {
    return qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
}

// A missing button counts as unchecked, so IsBrShown then falls back to the balance sheet.
bool MallChecked(const CPDialog& dialog, int id) {
    const QAbstractButton* button = MallButton(dialog, id);
    return button && button->isChecked();
}

void MallCheck(CPDialog& dialog, int id) {
    if (QAbstractButton* button = MallButton(dialog, id)) button->setChecked(true);
}

// The static is built on first use and handed out by reference, so that SetTemplateEditorRunner
// can replace it. While it is empty, EditTemplate runs the dialog modally.
TemplateEditorRunner& EditorRunner() {
    static TemplateEditorRunner runner;
    return runner;
}

// The unique id of a selected row; 0 for none.
unsigned SelectedUnikId(const CBrRrSamtrakTreeList& list) {
    // The cast gives null both for no selection and for a node of another type, and either becomes
    // 0, which SelectUnikId takes as nothing to select.
    const auto* row = dynamic_cast<const CBrRrMallNodeInfo*>(list.GetSelectedNode());
    return row ? row->GetUnikId() : 0;
}

// Selects the row with the unique id again, opening its parents.
void SelectUnikId(CBrRrSamtrakTreeList& list, unsigned unikId) {
    // For id 0 the list keeps whatever selection it has.
    if (unikId == 0) return;
    // A row deleted in the meantime is not found, and the selection is then left alone.
    if (const CBrRrTreeNodePtrList* tree = list.GetTree())
        if (CNodeInfo* row = tree->FindNode(static_cast<int>(unikId))) (void)list.EnsureNodeVisible(row);
}

}  // namespace

CBrRrMallSamtrakDlg::CBrRrMallSamtrakDlg(bool group, QWidget* parent)
    : CPToolDialog(kMallTemplate, parent), m_bGroup(group) {
    // m_nLockKind already has its initial value 0 here, because member initialisers run before the
    // constructor's body.
    m_bArsredovisning = m_nLockKind;
    // The lists must know their owner and side before OnInitDialog asks them to show a tree: m_nBR
    // is 1 for the balance sheet and 0 for the income statement.
    m_brList.m_bGroup = group ? 1 : 0;
    m_brList.m_nBR = 1;
    m_rrList.m_bGroup = group ? 1 : 0;
    m_rrList.m_nBR = 0;
    // Change and Delete follow the selection, whichever way it moves.
    for (CBrRrSamtrakTreeList* list : {&m_brList, &m_rrList})
        connect(list, &QListWidget::itemSelectionChanged, this, [this] { UpdateToolBar(); });
}

// An open window is destroyed while the lists and this class's overrides still exist. In the base
// destructor the lists would be gone and a call of OnDestroy would no longer reach this class.
CBrRrMallSamtrakDlg::~CBrRrMallSamtrakDlg() {
    if (IsWindowCreated()) DestroyWindow();
}

bool CBrRrMallSamtrakDlg::OnInitDialog() {
    const bool result = CPToolDialog::OnInitDialog();
    // The caption holds two titles split by a semicolon: field 0 is the group's, field 1 the
    // parent company's.
    setWindowTitle(ToQString(SubstituteProductNameText(GetField(kMallTemplate.caption, m_bGroup ? 0 : 1, ';'))));
    (void)CreateToolBar();
    (void)m_brList.Attach(this, IDC_MALL_BRLIST);
    (void)m_rrList.Attach(this, IDC_MALL_RRLIST);
    (void)m_brList.InitTabStops(kMallTabStops);
    (void)m_rrList.InitTabStops(kMallTabStops);
    m_brList.ShowTree();
    m_rrList.ShowTree();
    // The move buttons show the program's arrow pictures, centred.
    SetItemText(IDC_MALL_UP, "B_LC_MALLUPP:");
    SetItemText(IDC_MALL_DOWN, "B_LC_MALLNER:");

    MallCheck(*this, GetMallShowAllRows() ? IDC_MALL_ALLA : IDC_MALL_ANVANDA);
    // The radio is set before VisibleList is used below, since IsBrShown reads it to pick the
    // list.
    MallCheck(*this, IDC_MALL_BR);
    EnableCtrl(IDC_MALL_KONTOINFO, !m_bGroup);
    VisibleList().UpdateAmounts();
    ShowStatement();
    return result;
}

void CBrRrMallSamtrakDlg::OnDestroy() {
    // The trees outlive the dialog: none of their rows stays listed.
    m_brList.ShowNodeList(nullptr);
    m_rrList.ShowNodeList(nullptr);
    // The base class comes last, when the lists have already let go of the trees' rows.
    CPToolDialog::OnDestroy();
}

// Asks for the income-statement radio alone, so there is one answer in every state: without a
// window, or with neither radio checked, the balance sheet counts as shown.
bool CBrRrMallSamtrakDlg::IsBrShown() const { return !IsWindowCreated() || !MallChecked(*this, IDC_MALL_RR); }

// Tests the state without asking the user anything, unlike QueryChange, so UpdateToolBar can call
// it at each change of the selection.
bool CBrRrMallSamtrakDlg::GroupMayChange() const {
    const CSamtrakData* group = GetSamtrakData();
    return group && group->m_bOpen && !group->m_bLastBokslut;
}

bool CBrRrMallSamtrakDlg::IsCommandEnabled(int id) const {
    switch (id) {
        case ID_MALL_NEW: return GroupMayChange();
        case ID_MALL_CHANGE:
        case ID_MALL_DELETE: return GroupMayChange() && VisibleList().GetSelectedNode() != nullptr;
        case IDC_MALL_KONTOINFO: return !m_bGroup;
        // Stepping, printing and the move buttons are not held back here; OnMove asks QueryChange
        // itself.
        default: return true;
    }
}

void CBrRrMallSamtrakDlg::UpdateToolBar() {
    QToolBar* bar = GetToolBar();
    // The constructor connects the selection signals before OnInitDialog creates the toolbar, so
    // there may be no bar yet.
    if (!bar) return;
    for (QAction* action : bar->actions()) {
        const int id = MenuCommandId(action);
        // Actions without a command id keep their state.
        if (id != 0) action->setEnabled(IsCommandEnabled(id));
    }
}

bool CBrRrMallSamtrakDlg::QueryChange() {
    CSamtrakData* group = GetSamtrakData();
    if (!group || !group->m_bOpen) return false;
    // May put the question about the closing's lock to the user; a result of 0 means that the
    // change must not go on.
    return group->QueryUnlock(m_nLockKind != 0) != 0;
}

void CBrRrMallSamtrakDlg::MarkModified() {
    if (CSamtrakData* group = GetSamtrakData()) group->SetModified(1);
}

// Sets the visibility of both lists from the radios and refills the chosen one. OnNew also relies
// on it after a cancelled row dialog, to bring back the list it had hidden.
void CBrRrMallSamtrakDlg::ShowStatement() {
    const bool br = IsBrShown();
    m_brList.setVisible(br);
    m_rrList.setVisible(!br);
    RefreshList();
}

void CBrRrMallSamtrakDlg::RefreshList() {
    CBrRrSamtrakTreeList& list = VisibleList();
    CSetRedrawHandler redraw(list);
    // The selection is remembered as an id before the refill and looked up again afterwards.
    const unsigned selected = SelectedUnikId(list);
    // For the parent company's template a row whose company-table rows
    // have accounts counts as always shown while the list fills.
    const CRadIDHasKontoInfo kontoInfo;
    // The active pointer now refers to a local object, so the previous one has to be put back
    // before this method returns; a return added in between would leave it dangling. For the
    // group's template the active one is left untouched.
    const CRadIDHasKontoInfo* previous = m_bGroup ? GetActiveKontoInfo() : SetActiveKontoInfo(&kontoInfo);
    list.ShowTree();
    list.FillList();
    SelectUnikId(list, selected);
    if (!m_bGroup) (void)SetActiveKontoInfo(previous);
    // When no earlier selection could be restored, for instance because its row was deleted, the
    // first row is taken; an empty list stays without a selection.
    if (list.GetCurSel() < 0 && list.count() > 0) list.SetCurSel(0);
    UpdateToolBar();
}

void CBrRrMallSamtrakDlg::RefreshAndRecompute() {
    m_brList.hide();
    m_rrList.hide();
    RefreshList();
    // VisibleList follows the radios and not the widgets' visibility, so it still names the right
    // list although both were hidden above.
    VisibleList().show();
    VisibleList().UpdateAmounts();
    // The amounts were updated after the list was filled, so the rows need painting again.
    VisibleList().viewport()->update();
}

void CBrRrMallSamtrakDlg::OnUrval(bool all) {
    // The choice is stored first, so that it is already in force when the list refills.
    SetMallShowAllRows(all);
    RefreshList();
}

// True means that the command is dealt with. A disabled command also returns true, so it ends here
// without effect and does not go on to the base class.
bool CBrRrMallSamtrakDlg::OnCmdMsg(int id, int code) {
    switch (id) {
        case IDC_MALL_BR:
        case IDC_MALL_RR:
            ShowStatement();
            return true;
        case IDC_MALL_ALLA:
        case IDC_MALL_ANVANDA: {
            const bool all = id == IDC_MALL_ALLA;
            // Choosing the radio that is already in force asks nothing and refills nothing. Should
            // putting a radio back after a refusal send its command again, that ends here too,
            // because the stored choice has not changed.
            if (all == GetMallShowAllRows()) return true;
            // A change of the choice asks the closing's lock first; a
            // refusal puts the radio back.
            if (!QueryChange()) {
                MallCheck(*this, all ? IDC_MALL_ANVANDA : IDC_MALL_ALLA);
                return true;
            }
            OnUrval(all);
            return true;
        }
        case ID_MALL_NEW:
            if (IsCommandEnabled(id)) OnNew();
            return true;
        case ID_MALL_CHANGE:
            if (IsCommandEnabled(id)) OnChange();
            return true;
        case ID_MALL_DELETE:
            if (IsCommandEnabled(id)) OnDelete();
            return true;
        case ID_MALL_FIRST:
        case ID_MALL_PREV:
        case ID_MALL_NEXT:
        case ID_MALL_LAST:
            // The four step commands share one handler, which tells them apart by the id.
            OnStep(id);
            return true;
        case ID_MALL_PRINT:
        case IDC_MALL_PREVIEW:
            ShowPreview();
            return true;
        case IDC_MALL_DOWN:
        case IDC_MALL_UP:
            OnMove(id == IDC_MALL_DOWN);
            return true;
        case IDC_MALL_EXPAND:
            VisibleList().ExpandAll();
            UpdateToolBar();
            return true;
        case IDC_MALL_COLLAPSE:
            VisibleList().CollapseAll();
            UpdateToolBar();
            return true;
        case IDC_MALL_RUBRIKER:
            OnHeadingsOnly();
            return true;
        case IDC_MALL_KONTROLL:
            return true;  // hidden and disabled: nothing to do
        case IDC_MALL_KONTOINFO:
            if (IsCommandEnabled(id)) OnKontoinfo();
            return true;
        case IDC_MALL_STANG:
            // The dialog stays open when the user breaks off at the template findings; IDOK makes
            // EditTemplate mark the group modified.
            if (CheckTemplate()) EndDialog(IDOK);
            return true;
        default: break;
    }
    return CPToolDialog::OnCmdMsg(id, code);
}

void CBrRrMallSamtrakDlg::OnStep(int id) {
    CBrRrSamtrakTreeList& list = VisibleList();
    list.setFocus();
    const int rows = list.count();
    if (rows == 0) return;
    // Negative when no row is selected; previous and next then both go to the first row.
    const int current = list.GetCurSel();
    int target = 0;
    switch (id) {
        case ID_MALL_FIRST: target = 0; break;
        // Steps stop at the ends and do not wrap: with 5 rows, previous from row 0 stays at 0 and
        // next from row 4 stays at 4.
        case ID_MALL_PREV: target = current < 0 ? 0 : std::max(0, current - 1); break;
        case ID_MALL_NEXT: target = current < 0 ? 0 : std::min(rows - 1, current + 1); break;
        default: target = rows - 1; break;
    }
    list.SetCurSel(target);
    UpdateToolBar();
}

int CBrRrMallSamtrakDlg::RunRowDialog(CBrRrMallNodeInfo& row, const CBrRrMallNodeInfo* selected, bool newRow) {
    CBrRrTreeNodePtrList* tree = VisibleList().GetTree();
    // Without a tree the answer is the same as a cancelled dialog, so the callers change and mark
    // nothing.
    if (!tree) return IDCANCEL;
    CBrRrSkapaRad dialog(*tree, row, selected, newRow, IsBrShown(), m_bGroup, this);
    return dialog.DoModal();
}

void CBrRrMallSamtrakDlg::ShowPreview() { PrintBalanceIncomeStatement(m_bGroup, IsBrShown()); }

void CBrRrMallSamtrakDlg::ShowKontoInfo(const CString& radIds) {
    CBaskontoDlg dialog(nullptr, radIds, true, this);
    (void)dialog.DoModal();
}

void CBrRrMallSamtrakDlg::OnNew() {
    // Both selections are noted, because the row dialog works on the visible side's tree while
    // RefreshList restores the visible list alone.
    const unsigned brSelected = SelectedUnikId(m_brList);
    const unsigned rrSelected = SelectedUnikId(m_rrList);
    const auto* selected = dynamic_cast<const CBrRrMallNodeInfo*>(VisibleList().GetSelectedNode());
    m_brList.hide();
    m_rrList.hide();
    // A blank row that lends its default print properties. ApplyBrRrRowEdit makes a separate row
    // for the tree, so this one may go out of scope here.
    CBrRrMallNodeInfo empty;
    if (RunRowDialog(empty, selected, true) != IDOK) {
        // Both lists were hidden above, so even a cancelled dialog has to show the chosen one
        // again.
        ShowStatement();
        return;
    }
    MarkModified();
    // Selected before the refresh, because RefreshList takes the selection it finds and restores
    // it after the refill.
    SelectUnikId(m_brList, brSelected);
    SelectUnikId(m_rrList, rrSelected);
    RefreshAndRecompute();
    OnUrval(MallChecked(*this, IDC_MALL_ALLA));
}

void CBrRrMallSamtrakDlg::OnChange() {
    auto* row = dynamic_cast<CBrRrMallNodeInfo*>(VisibleList().GetSelectedNode());
    if (!row) return;
    const unsigned brSelected = SelectedUnikId(m_brList);
    const unsigned rrSelected = SelectedUnikId(m_rrList);
    // The row in the tree is edited in place, so no neighbouring row is passed along as it is for
    // a new one.
    if (RunRowDialog(*row, nullptr, false) != IDOK) {
        ShowStatement();
        return;
    }
    MarkModified();
    RefreshAndRecompute();
    SelectUnikId(m_brList, brSelected);
    SelectUnikId(m_rrList, rrSelected);
    UpdateToolBar();
}

void CBrRrMallSamtrakDlg::OnDelete() {
    CBrRrSamtrakTreeList& list = VisibleList();
    auto* row = dynamic_cast<CBrRrMallNodeInfo*>(list.GetSelectedNode());
    CBrRrTreeNodePtrList* tree = list.GetTree();
    if (!row || !tree) return;
    if (row->GetTyp() == kBrRrSlut) return;  // the end row stays, without a word
    // The count includes the row itself: a heading with two rows under it gives 3, a single row
    // gives 1.
    const bool rowsBelow = tree->CountSubtree(row) > 1;
    // A top heading goes only once it is empty; other rows may be deleted together with what lies
    // below them, after the question.
    if (row->GetTyp() == kBrRrTopRubrik && rowsBelow) {
        MessageBeep();
        (void)PWarningBox("För att radera aktuell rad så måste du först ta bort raderna som ligger under.", "OK", 1, 1,
                          kDefaultMessageHelpId);
        return;
    }
    if (MessageQuestion(DeleteRowQuestion(row->GetNamn(), rowsBelow).c_str(),
                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) != IDYES)
        return;
    // The parent is looked up while the row still exists. A row at level 0 has none, and the id 0
    // then selects nothing.
    CNodeInfo* parent = row->GetNiva() > 0 ? tree->GetParent(row) : nullptr;
    const unsigned parentId = parent ? static_cast<unsigned>(parent->tag) : 0;
    (void)list.DeleteNode(row);
    MarkModified();
    list.UpdateAmounts();
    list.FillList();
    SelectUnikId(list, parentId);
    RefreshAndRecompute();
}

void CBrRrMallSamtrakDlg::OnMove(bool down) {
    // The lock is asked about before the selection is even looked at; a refusal leaves the order
    // of the rows as it was.
    if (!QueryChange()) return;
    CBrRrSamtrakTreeList& list = VisibleList();
    CNodeInfo* row = list.GetSelectedNode();
    if (!row) return;
    const bool moved = down ? list.MoveNodeDown(row, false) : list.MoveNodeUp(row, false);
    // A move that did not take place, reported as false, does not mark the group modified.
    if (moved) MarkModified();
    list.UpdateAmounts();
    list.viewport()->update();
    UpdateToolBar();
}

void CBrRrMallSamtrakDlg::OnHeadingsOnly() {
    CBrRrSamtrakTreeList& list = VisibleList();
    CBrRrTreeNodePtrList* tree = list.GetTree();
    if (!tree) return;
    // The pointer is kept across the refill, which works because ApplyHeadingsOnly changes
    // expansion marks and removes no row.
    const CNodeInfo* selected = list.GetSelectedNode();
    ApplyHeadingsOnly(*tree);
    list.FillList();
    if (selected) {
        // A hidden row gives the selection to the listed row before it.
        const CNodeInfo* shown = selected->listed ? selected : list.GetPrevListed(selected);
        if (shown) (void)list.SelectNode(shown);
    }
    UpdateToolBar();
}

void CBrRrMallSamtrakDlg::OnKontoinfo() {
    const auto* row = dynamic_cast<const CBrRrMallNodeInfo*>(VisibleList().GetSelectedNode());
    // A row without company-table ids has no accounts to show, so the command ends without a
    // message.
    if (!row || row->m_strRadId.IsEmpty()) return;
    ShowKontoInfo(row->m_strRadId);
}

bool CBrRrMallSamtrakDlg::CheckTemplate() {
    const CString text = TemplateCheckText(GetBrRrTemplateCheck().CollectTemplateFindings(m_bGroup));
    if (text.IsEmpty()) return true;
    // The buttons count from 1 in the order of the text: 1 is "&Fortsätt ändå" and lets the dialog
    // close, while "Avbryt" is the second and preselected.
    return PWarningBox(text.c_str(), "&Fortsätt ändå;Avbryt", 2, 2, kDefaultMessageHelpId) == 1;
}

// The frame's commands ------------------------------------------------------------------

TemplateEditorRunner SetTemplateEditorRunner(TemplateEditorRunner runner) {
    // The old runner is moved out before the new one takes its place, so a caller can restore it
    // with a second call. An empty runner brings back the modal dialog.
    TemplateEditorRunner previous = std::move(EditorRunner());
    EditorRunner() = std::move(runner);
    return previous;
}

namespace {

void EditTemplate(bool group) {
    CSamtrakData* data = GetSamtrakData();
    if (!data || !data->m_bOpen) return;
    CBrRrMallSamtrakDlg dialog(group, CMainFrame::Get());
    // A runner gets the finished dialog object in place of DoModal, and its result is treated the
    // same way.
    const int result = EditorRunner() ? EditorRunner()(dialog) : dialog.DoModal();
    if (result == IDOK) data->SetModified(1);
}

}  // namespace

void EditGroupTemplate() { EditTemplate(true); }
void EditParentTemplate() { EditTemplate(false); }

void RegisterTemplateEditorCommands() {
    // Once per process: the hooks outlive every installation.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The frame is looked up when the hook runs and not captured here, since it need not exist at
    // registration.
    FrameTools().frameCreated.push_back([] {
        if (CMainFrame* frame = CMainFrame::Get()) AddTemplateEditorHandlers(*frame);
    });
}

void AddTemplateEditorHandlers(CMainFrame& frame) {
    frame.AddCommandHandler(ID_TEMPLATE_GROUP, [] { EditGroupTemplate(); });
    frame.AddCommandHandler(ID_TEMPLATE_PARENT, [] { EditParentTemplate(); });
}
