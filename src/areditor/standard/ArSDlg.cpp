/*
 * Lets the user tick standard documents and turns the ticks into create marks. OnInitDialog builds
 * the controller's tree, lists the entries on offer and notes each row's tree index in
 * m_treeIndex. Later questions about a row go through that mapping, so the list and the vector
 * have to be filled and emptied together. The ticks stay in the list box until OnCreateDocuments
 * writes them into the tree as marks. OpenStandardDocuments looks at those marks after the dialog
 * has closed and has the report attach the documents.
 */
#include "areditor/standard/ArSDlg.h"

#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/StandardDocs.h"
#include "annualreport/format/ReportReadOnly.h"
#include "areditor/controller/ArCtrl.h"
#include "foundation/env/Message.h"
#include "model/data/SamtrakData.h"
#include "platform/CharCase.h"
#include "uiframework/desktop/PApp.h"
#include "uiframework/dialog/CtrlNotify.h"

namespace {

using ArSDlgClass = CArSDlg;

// clang-format off
const DlgItem kArSDlgItems[] = {
    {-1, DlgItemKind::Static, "S&ök:", 7, 9, 22, 8, 0},
    {ArSDlgClass::IDC_ARS_SEARCH, DlgItemKind::Edit, "", 30, 7, 150, 12, DIS_TABSTOP},
    {ArSDlgClass::IDC_ARS_NEXT, DlgItemKind::PushButton, "Sök &nästa", 186, 6, 62, 14, DIS_TABSTOP},
    {ArSDlgClass::IDC_ARS_LIST, DlgItemKind::ListBox, "", 7, 25, 173, 170, DIS_TABSTOP | DIS_VSCROLL},
    {ArSDlgClass::IDC_ARS_CREATE, DlgItemKind::DefPushButton, "&Skapa", 186, 25, 62, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 186, 42, 62, 14, DIS_TABSTOP},
    {ArSDlgClass::IDC_ARS_HELP, DlgItemKind::PushButton, "&Hjälp", 186, 59, 62, 14, DIS_TABSTOP},
};
// clang-format on
const DlgTemplate kArSDlgTemplate{808, "Skapa standarddokument", 255, 202, 0, kArSDlgItems,
                                  static_cast<int>(std::size(kArSDlgItems))};

// From this level on a ticked entry takes its sub-documents along at
// "&Skapa"; above it, its parents.
constexpr int kArSDlgSubtreeLevel = 4;

// Upper case letter by letter, for the search.
CString ArSDlgUpper(const CString& text) {
    CString upper = text;
    for (int i = 0; i < upper.GetLength(); ++i) upper.SetAt(i, cp1252::ToUpper(upper[i]));
    return upper;
}

}  // namespace

CString StandardDocLine(const CString& name, int level) {
    if (level < 2) return name;
    CString line("\xA0");
    // Level 2 gets 6 blanks and level 3 gets 12, after the leading non-breaking space.
    for (int i = 0; i < 6 * (level - 1); ++i) line += ' ';
    return line + name;
}

// The tree belongs to the controller and is merely pointed to, so marks set here outlive the
// dialog.
CArSDlg::CArSDlg(CArCtrl& ctrl, int mode, QWidget* parent)
    : CBokslutBaseDialog(kArSDlgTemplate, parent), m_Ctrl(ctrl), m_pTree(&ctrl.GetSTree()), m_nMode(mode) {
    m_bArsredovisning = 1;
}

// The window goes while m_List and m_Search still exist; the base destructor runs after these
// members are gone.
CArSDlg::~CArSDlg() {
    if (IsWindowCreated()) DestroyWindow();
}

// Returns false when the dialog has already been ended as cancelled: mode 1 without a group, the
// report-type dialog not confirmed, or no list box to attach to. The report-type dialog comes
// before the tree is built, so backing out of it leaves the tree untouched.
bool CArSDlg::OnInitDialog() {
    (void)CBokslutBaseDialog::OnInitDialog();
    CArReportCtrl* report = m_Ctrl.GetReportCtrl();
    CSamtrakData* group = report ? report->GetSamtrakGroup() : nullptr;
    m_bReadOnly = IsReportReadOnly(group);
    if (m_nMode == 1 && (!group || !group->AskStorlek(this))) {
        (void)EndDialog(IDCANCEL);
        return false;
    }
    if (report) {
        // GetDiff runs before the diff document is handed to Build. Without a report the tree is
        // emptied instead, and the list stays empty.
        report->GetDiff();
        m_pTree->Build(report->GetDiffDoc());
    } else {
        m_pTree->Clear();
    }
    m_Search.Attach(this, IDC_ARS_SEARCH, 1025);
    if (!m_List.Attach(this, IDC_ARS_LIST)) {
        (void)EndDialog(IDCANCEL);
        return false;
    }
    m_List.ResetContent();
    m_treeIndex.clear();
    CLazyRowBalances balances(group);
    for (int i = 0; i < m_pTree->GetCount(); ++i) {
        const int level = m_pTree->GetDepth(i);
        const CString name = m_pTree->GetName(i);
        // Entries left out here make rows and tree indexes drift apart: if tree entry 1 of 0, 1, 2
        // is not offered, rows 0 and 1 stand for tree entries 0 and 2.
        if (!IsOfferedStandardDoc(name, level)) continue;
        const int entry = m_List.AddString(StandardDocLine(name, level));
        if (entry < 0) continue;
        // Inserted at the position the list box returned, not simply appended, so the mapping
        // holds wherever the row was placed.
        m_treeIndex.insert(m_treeIndex.begin() + entry, i);
        // In mode 1 an entry without a heading stays unticked, as there is no condition to test.
        bool ticked = false;
        if (m_nMode == 0) {
            ticked = m_pTree->IsPresent(i);
        } else if (const CReportRub* rub = m_pTree->GetRub(i); rub && group) {
            // The rule the review window applies when the report has none.
            ticked = IsStandardDocForGroup(*rub, level, *group, balances);
        }
        m_List.SetCheck(entry, ticked ? 1 : 0);
    }
    if (m_bReadOnly) EnableCtrl(IDC_ARS_CREATE, false);
    return true;
}

int CArSDlg::GetTreeIndex(int entry) const {
    return entry >= 0 && entry < static_cast<int>(m_treeIndex.size()) ? m_treeIndex[static_cast<size_t>(entry)] : -1;
}

// m_pTree is null once OnCancel has run, hence the test here and in IsCreated.
int CArSDlg::GetLevel(int entry) const { return m_pTree ? m_pTree->GetDepth(GetTreeIndex(entry)) : 0; }

bool CArSDlg::IsCreated(int entry) const { return m_pTree && m_pTree->IsPresent(GetTreeIndex(entry)); }

// The two buttons count as handled whatever the notice code; the list and the search field pass
// codes they do not know on to the base class.
bool CArSDlg::OnCmdMsg(int id, int code) {
    switch (id) {
    case IDC_ARS_NEXT:
        if (code == BN_CLICKED) OnSearchNext();
        return true;
    case IDC_ARS_CREATE:
        if (code == BN_CLICKED) OnCreateDocuments();
        return true;
    case IDC_ARS_LIST:
        if (code == CLBN_CHKCHANGE) {
            // The notice does not name a row, so the selected row is taken as the one whose tick
            // changed.
            OnCheckChange(m_List.GetCurSel());
            return true;
        }
        if (code == LBN_DBLCLK) {
            OnDoubleClick();
            return true;
        }
        break;
    case IDC_ARS_SEARCH:
        if (code == EN_CHANGE) {
            OnSearchChanged();
            return true;
        }
        break;
    default: break;
    }
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}

// A change of the search text can also arrive as EN_CHANGE in OnCmdMsg. A second run gives the
// same result, because the search starts at the selected row, which already matches.
int CArSDlg::OnCtrlChanged(const PCtrlNotify& n) {
    if (n.id == IDC_ARS_SEARCH) OnSearchChanged();
    return CBokslutBaseDialog::OnCtrlChanged(n);
}

void CArSDlg::OnCancel() {
    m_List.ResetContent();
    m_treeIndex.clear();
    m_pTree = nullptr;
    CBokslutBaseDialog::OnCancel();
}

// Tries each row once, as upper-case text found anywhere in the line. With 5 rows and the last one
// (4) selected, from-next starts at 5, and 5 % 5 wraps to row 0. The selected row is then tried
// last, so a sole match is found again. Without a match the selection stays.
void CArSDlg::Search(const CString& text, bool fromNext) {
    if (text.IsEmpty()) return;
    const int count = m_List.GetCount();
    if (count == 0) return;
    int start = m_bSearchFromTop ? 0 : std::max(0, m_List.GetCurSel());
    if (fromNext && !m_bSearchFromTop) ++start;
    // The flag serves one search; after it the search goes on from the selection again.
    m_bSearchFromTop = false;
    const CString sought = ArSDlgUpper(text);
    for (int step = 0; step < count; ++step) {
        const int entry = (start + step) % count;
        if (ArSDlgUpper(m_List.GetListModel().GetText(entry)).Find(sought) >= 0) {
            m_List.SetCurSel(entry);
            return;
        }
    }
}

void CArSDlg::OnSearchChanged() {
    const CString text = m_Search.GetText();
    if (text.IsEmpty()) {
        // After the field has been emptied, the next text is sought from the first row, not from
        // the old match.
        m_bSearchFromTop = true;
        return;
    }
    Search(text, false);
}

void CArSDlg::OnSearchNext() { Search(m_Search.GetText(), true); }

void CArSDlg::OnDoubleClick() {
    const int entry = m_List.GetCurSel();
    if (entry < 0) return;
    // The tick is turned before OnCheckChange is called, because that method expects the new state
    // and reverses it if the change is not allowed.
    m_List.SetCheck(entry, m_List.GetCheck(entry) ? 0 : 1);
    OnCheckChange(entry);
}

// Runs after the tick has changed, so check is the new state. For a read-only report or an
// existing document, flipping it once more restores the old one.
void CArSDlg::OnCheckChange(int entry) {
    if (entry < 0 || entry >= m_List.GetCount()) return;
    const int check = m_List.GetCheck(entry);
    if (m_bReadOnly || IsCreated(entry)) {
        m_List.SetCheck(entry, check ? 0 : 1);
        PInfoBox("Du kan inte ta bort skapade standarddokument i dialogen.", "OK", 1, 1, 0);
        return;
    }
    const int level = GetLevel(entry);
    // The sub-documents follow the tick either way.
    for (int i = entry + 1; i < m_List.GetCount() && GetLevel(i) > level; ++i) m_List.SetCheck(i, check);
    // Clearing a tick stops here: the parents keep theirs.
    if (!check) return;
    // The parents are ticked too: the nearest preceding entry of each
    // lower level.
    int wanted = level - 1;
    // With levels 1, 2, 3, 3 and the last row ticked, wanted starts at 2: the other level 3 row is
    // passed over, the level 2 row is ticked, then the level 1 row. If a level is missing, the
    // next lower one is taken and the count goes on from there.
    for (int i = entry - 1; i >= 0 && wanted >= 1; --i) {
        const int parentLevel = GetLevel(i);
        if (parentLevel > wanted) continue;
        m_List.SetCheck(i, 1);
        wanted = parentLevel - 1;
    }
}

void CArSDlg::OnCreateDocuments() {
    if (m_pTree) {
        for (int entry = 0; entry < m_List.GetCount(); ++entry) {
            // An existing document needs no creation: its own tick marks
            // nothing (a new document under it still marks it as a parent).
            if (!m_List.GetCheck(entry) || IsCreated(entry)) continue;
            const int index = GetTreeIndex(entry);
            CArSItem* item = m_pTree->GetEntry(index);
            if (!item) continue;
            // A ticked level 2 entry marks itself and its level 1 parent, while its level 3 rows
            // depend on their own ticks. A ticked level 4 entry marks its whole subtree.
            if (item->GetDepth() >= kArSDlgSubtreeLevel) {
                m_pTree->MarkEntry(index);
                CArSTree::MarkWithDescendants(*item->GetNode());
            } else {
                m_pTree->MarkWithAncestors(index);
            }
        }
        // Only a mark sets the tree's marked flag: with nothing ticked the
        // caller creates nothing, not even an empty report.
    }
    m_List.ResetContent();
    m_treeIndex.clear();
    (void)EndDialog(IDOK);
}

bool OpenStandardDocuments(QWidget* parent, CArCtrl& ctrl) {
    CArReportCtrl* report = ctrl.GetReportCtrl();
    if (!report) return false;
    CArSDlg dialog(ctrl, report->HasNoData() ? 1 : 0, parent);
    if (dialog.DoModal() != IDOK) return false;
    CWaitCursorScope wait;
    // The marks are read after the dialog was confirmed. The result is true even when nothing was
    // marked, so it does not tell whether documents were created.
    if (ctrl.GetSTree().IsAnyMarked()) report->AttachDocument();
    return true;
}
