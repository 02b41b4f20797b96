/*
 * Holds one heading's edits in a working copy, so the document's own heading is not touched before
 * Apply. NewRub resets everything, then the tree, the current item, the controller and the new
 * flag are set, and Load fills the copy from the current item. The setters change the copy and
 * raise the modified flag, while MoveTo only records the parent wanted. Name checks look at the
 * headings under that parent, so the parent must be known before a name is set. Apply copies the
 * result into the target and works out its level.
 */
#include "annualreport/controller/ArRubMan.h"

#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/CaretText.h"
#include "annualreport/document/ReportDoc.h"
#include "foundation/format/ResString.h"

namespace {
// Just the value 1 counts as on: a stored 2 or -1 becomes 0.
int ArRubOneOrZero(int value) { return value == 1 ? 1 : 0; }
}  // namespace

CArRubMan::CArRubMan() : m_pRub(FreshRub()) { NewRub(); }

// Defined here because the header only forward-declares CReportRub, and unique_ptr needs the
// complete type to delete it.
CArRubMan::~CArRubMan() = default;

std::unique_ptr<CReportRub> CArRubMan::FreshRub() {
    auto rub = std::make_unique<CReportRub>(CString("Ny Rubrik"));
    rub->GetNotDef().SetReferenceText(CString());
    return rub;
}

// The tree, the current item and the controller are forgotten too, so they must be set again
// before Load.
void CArRubMan::NewRub() {
    m_pTree = nullptr;
    m_pCurrentItem = nullptr;
    m_pParentItem = nullptr;
    m_pStartParent = nullptr;
    m_pCtrl = nullptr;
    m_bNew = 0;
    m_bModified = 0;
    m_pRub = FreshRub();
}

void CArRubMan::Load() {
    if (m_bNew) {
        m_pParentItem = nullptr;
        m_pStartParent = nullptr;
        return;
    }
    // Without a tree or a current item the working heading and both parents stay as they were.
    if (!m_pTree || !m_pCurrentItem) return;
    m_pParentItem = m_pTree->GetParentItem(m_pCurrentItem);
    // MoveTo changes only m_pParentItem, so the start parent still tells where the heading stood
    // when it was loaded.
    m_pStartParent = m_pParentItem;
    CReportRub* source = m_pTree->GetRub(m_pCurrentItem);
    if (!source) return;
    CReportRub& rub = *m_pRub;
    rub.m_strName = source->GetName();
    rub.SetTitleText1(source->GetTitleText1());
    rub.SetTitleText2(source->GetTitleText2());
    rub.m_nPageBreak = source->m_nPageBreak;
    rub.m_nShowPageHeader = ArRubOneOrZero(source->m_nShowPageHeader);
    rub.m_nShowPageNumber = ArRubOneOrZero(source->m_nShowPageNumber);
    rub.m_nStartPageNumbering = ArRubOneOrZero(source->m_nStartPageNumbering);
    rub.m_nNoteMark = source->m_nNoteMark;
    rub.GetNotDef().SetIdText(source->GetNotDef().GetIdText());
    rub.m_strDocId = source->m_strDocId;
}

void CArRubMan::Apply(CReportRub& target) {
    // The new id goes into the working heading, not straight into the target, so a second Apply
    // reuses it. Without a controller an empty id is copied as it is.
    if (m_pRub->m_strDocId.IsEmpty() && m_pCtrl) m_pCtrl->AssignNewDocId(*m_pRub);
    const CReportRub& rub = *m_pRub;
    target.SetTitleTexts(rub.GetTitleTexts());
    target.m_strName = rub.GetName();
    target.m_nPageBreak = rub.m_nPageBreak;
    target.m_nNoteMark = rub.m_nNoteMark;
    target.GetNotDef().SetIdText(m_pRub->GetNotDef().GetIdText());
    target.m_strDocId = rub.m_strDocId;
    const CReportRub* parent = m_pTree && m_pParentItem ? m_pTree->GetRub(m_pParentItem) : nullptr;
    // The root has no heading, so a heading under it gets level 1; under a parent of level 2 it
    // gets level 3.
    target.SetLevel(parent ? parent->GetLevel() + 1 : 1);
    // Below level 1 the target keeps the page settings it already has.
    if (target.GetLevel() == 1) {
        target.m_nShowPageHeader = ArRubOneOrZero(rub.m_nShowPageHeader);
        target.m_nShowPageNumber = ArRubOneOrZero(rub.m_nShowPageNumber);
        target.m_nStartPageNumbering = ArRubOneOrZero(rub.m_nStartPageNumbering);
    }
    target.SetModified();
}

bool CArRubMan::CanMoveTo(CArDocTreeItem* item) const {
    if (!item) return false;
    if (m_bNew) return true;
    if (item == m_pCurrentItem) return false;
    if (m_pTree && m_pCurrentItem) {
        // The items after the current one with a greater level are its subtree, and moving the
        // heading into it would make it its own ancestor. With levels 2, 3, 4, 2 from the current
        // item on, the walk tests the 3 and the 4 and stops at the second 2.
        const int level = m_pTree->GetLevel(m_pCurrentItem);
        for (CArDocTreeItem* next = m_pTree->GetNextItem(m_pCurrentItem);
             next && m_pTree->GetKind(next) != CArDocTree::kEnd && m_pTree->GetLevel(next) > level;
             next = m_pTree->GetNextItem(next))
            if (next == item) return false;
    }
    // A parent at level 4 is accepted, one at level 5 is refused, which keeps the moved heading
    // within five levels.
    return m_pTree && m_pTree->GetLevel(item) < 5;
}

int CArRubMan::MoveTo(CArDocTreeItem* item) {
    if (!CanMoveTo(item)) return 0;
    m_pParentItem = item;
    m_bModified = 1;
    return 1;
}

// An empty name or a missing parent gives false. Load clears the parent of a new heading, so
// MoveTo must come before SetName there.
bool CArRubMan::IsNameFree(const CString& name) const {
    CString trimmed = name;
    trimmed.Trim();
    if (trimmed.IsEmpty() || !m_pParentItem || !m_pTree) return false;
    // The heading being changed is no sibling of itself: it is left out, so
    // that another heading's name counts under its old parent and under a
    // new one alike. Without a current item one match may be its own.
    const CReportRub* self = !m_bNew && m_pCurrentItem ? m_pTree->GetRub(m_pCurrentItem) : nullptr;
    int count = 0;
    // A parent without a heading stands for the root, and the siblings are then the top headings
    // of the controller's data document.
    if (const CReportRub* parent = m_pTree->GetRub(m_pParentItem)) {
        for (int i = 0; i < parent->GetSubRubCount(); ++i)
            if (parent->GetSubRub(i) != self && parent->GetSubRub(i)->GetName().CompareNoCase(trimmed) == 0) ++count;
    } else if (const CReportDoc* doc = m_pCtrl ? m_pCtrl->GetDataDoc() : nullptr) {
        for (int i = 0; i < doc->GetRubCount(); ++i)
            if (doc->GetRub(i) != self && doc->GetRub(i)->GetName().CompareNoCase(trimmed) == 0) ++count;
    }
    return m_bNew || self ? count == 0 : count <= 1;
}

// On a refusal the old name and the modified flag are left alone.
int CArRubMan::SetName(const CString& name) {
    if (!IsNameFree(name)) return 0;
    CString trimmed = name;
    trimmed.Trim();
    m_pRub->m_strName = trimmed;
    m_bModified = 1;
    return 1;
}

int CArRubMan::SetTitle(const CString& text) {
    CString trimmed = text;
    trimmed.Trim();
    CString first;
    CString second;
    // Both parts are written even when the split leaves the second empty, so an earlier second
    // title does not linger.
    SplitCaretText(trimmed, first, second);
    m_pRub->SetTitleText1(first);
    m_pRub->SetTitleText2(second);
    m_bModified = 1;
    return 1;
}

CString CArRubMan::GetRubText() const { return m_pRub->GetName(); }

// A blank text empties the id, which makes Apply ask the controller for a new one.
void CArRubMan::SetDocId(const CString& text) {
    CString trimmed = text;
    trimmed.Trim();
    m_pRub->m_strDocId = trimmed;
    m_bModified = 1;
}

void CArRubMan::SetNoteMark(int mark) {
    m_pRub->m_nNoteMark = mark;
    m_bModified = 1;
}

void CArRubMan::SetPageBreak(int pageBreak) {
    m_pRub->m_nPageBreak = pageBreak;
    m_bModified = 1;
}

void CArRubMan::SetShowPageHeader(bool show) {
    m_pRub->m_nShowPageHeader = show ? 1 : 0;
    m_bModified = 1;
}

void CArRubMan::SetShowPageNumber(bool show) {
    m_pRub->m_nShowPageNumber = show ? 1 : 0;
    m_bModified = 1;
}

void CArRubMan::SetStartPageNumbering(bool start) {
    m_pRub->m_nStartPageNumbering = start ? 1 : 0;
    m_bModified = 1;
}

// A duplicate id changes nothing and does not mark the heading modified. Apply carries the
// references over as the note definition's id text.
int CArRubMan::AddNoteReference(int id) {
    CRepNotDef& def = m_pRub->GetNotDef();
    if (def.HasReference(id)) return 0;
    def.AddReference(id);
    m_bModified = 1;
    return 1;
}

int CArRubMan::RemoveNoteReference(int id) {
    CRepNotDef& def = m_pRub->GetNotDef();
    if (!def.HasReference(id)) return 0;
    def.RemoveReference(id);
    m_bModified = 1;
    return 1;
}

bool CArRubMan::HasDocId() const { return !m_pRub->m_strDocId.IsEmpty(); }
CString CArRubMan::GetDocId() const { return m_pRub->m_strDocId; }
CString CArRubMan::GetNoteIdText() const { return m_pRub->GetNotDef().GetIdText(); }

int CArRubMan::FillParentCombo(CArItemCombo& combo, CArDocTreeItem* selected) const {
    combo.ResetContent();
    if (!m_pTree) return 0;
    int count = 0;
    for (CArDocTreeItem* item = m_pTree->GetFirstItem(); item && m_pTree->GetKind(item) != CArDocTree::kEnd;
         item = m_pTree->GetNextItem(item)) {
        CString text;
        if (m_pTree->GetKind(item) == CArDocTree::kRoot) {
            text = LoadResString(63037);
        } else if (const CReportRub* rub = m_pTree->GetRub(item)) {
            text = rub->GetName();
        } else {
            // Items that are neither the root nor a heading get no entry and are not counted.
            continue;
        }
        const int index = combo.AddItem(text, item);
        ++count;
        // The index comes from the combo box, not from the count, so the selection is right
        // wherever the box placed the entry.
        if (item == selected) combo.SetCurSel(index);
    }
    return count;
}
