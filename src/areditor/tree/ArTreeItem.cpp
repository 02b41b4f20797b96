/*
 * Keeps a flat node list in step with the heading hierarchy of the data document. Rebuild sends
 * the visitor through the controller; VisitDoc resets the counters, VisitRub writes the headings
 * over the nodes position by position, parents before their sub-headings, and VisitDoc then drops
 * the surplus and refills the box. The hierarchy exists only as order and level, from which the
 * parent lookups work. Nodes hold plain pointers to headings they do not own, so a rebuild has to
 * follow a structural change before the nodes are used again.
 */
#include "areditor/tree/ArTreeItem.h"

#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/ReportDoc.h"
#include "foundation/format/ResString.h"

namespace {

constexpr unsigned kArTreeRootTextId = 63037;  // "Årsredovisning"

}  // namespace

// CArTreeItem -------------------------------------------------------------------------------

CArTreeItem::CArTreeItem(CReportRub* rub, int level) : CNodeInfo(level, CString(), kNodeDocument, 1, 0) {
    SetRub(rub, level);
}

CArTreeItem::CArTreeItem(const CString& text) : CNodeInfo(0, text, kNodeRoot, 1, 0) {}

CArTreeItem::~CArTreeItem() = default;

// The title is read once, here, whereas GetIcon asks the heading for its status each time.
void CArTreeItem::SetRub(CReportRub* rub, int level) {
    m_pRub = rub;
    m_bIsRub = rub ? 1 : 0;
    this->level = level;
    kind = kNodeDocument;
    text = rub ? rub->GetTitle(1) : CString();
}

// Level 1 has its own pictures and deeper levels share one set: a changed heading gives 59 on
// level 1 and 63 on level 3.
int CArTreeItem::IconId(int level, int status) {
    if (level <= 0) return 0;
    const bool top = level == 1;
    switch (status) {
    case CStatus::kKlar: return top ? 58 : 62;
    case CStatus::kAndrad: return top ? 59 : 63;
    default: return top ? 224 : 225;
    }
}

HNodeIcon CArTreeItem::GetIcon(bool alternate) const {
    if (level <= 0) return CNodeInfo::GetIcon(alternate);
    const int status = m_pRub ? static_cast<int>(m_pRub->GetStatus().m_nStatus) : CStatus::kIngen;
    return GetAppIcon(IconId(level, status));
}

// CArTreeVisitor ----------------------------------------------------------------------------

void CArTreeVisitor::VisitCtrl(CReportCtrl& ctrl) {
    auto* report = dynamic_cast<CArReportCtrl*>(&ctrl);
    if (!report || !report->GetTemplateDoc() || !report->GetDataDoc()) {
        // HasDocument is then false, though nodes from an earlier pass may still be in the list.
        m_bDocument = 0;
        return;
    }
    m_bDocument = 1;
    VisitDoc(*report->GetDataDoc());
}

void CArTreeVisitor::VisitDoc(CReportDoc& doc) {
    m_list.EnsureRoot();
    m_pCursor = m_list.GetFirst();
    // Position 0 is the root, so m_nPosition is both the last node used and the number of headings
    // placed. If the list holds the root and 5 headings and the document now has 3, it ends at 3
    // and two nodes are removed.
    m_nPosition = 0;
    m_nLevel = 0;
    for (int i = 0; i < doc.GetRubCount(); ++i)
        if (CReportRub* rub = doc.GetRub(i)) VisitRub(*rub);
    // The nodes this pass did not reuse go, from the last one backwards.
    while (m_list.GetCount() > m_nPosition + 1) m_list.RemoveNode(m_list.GetLast());
    // Refilled once per pass, when no surplus node with an old heading pointer is left.
    m_list.Refill();
}

void CArTreeVisitor::VisitRub(CReportRub& rub) {
    ++m_nLevel;
    CArTreeItem* node = m_list.ItemAt(m_nPosition + 1);
    if (node) {
        node->SetRub(&rub, m_nLevel);
    } else {
        // A node of another class at this place cannot show a heading: it
        // goes, and a heading node takes its place.
        if (m_list.GetAt(m_nPosition + 1)) m_list.RemoveNode(m_list.GetAt(m_nPosition + 1));
        node = static_cast<CArTreeItem*>(
            m_list.InsertAfter(std::make_unique<CArTreeItem>(&rub, m_nLevel), m_list.GetAt(m_nPosition)));
    }
    ++m_nPosition;
    m_pCursor = node;
    for (int i = 0; i < rub.GetSubRubCount(); ++i)
        if (CReportRub* sub = rub.GetSubRub(i)) VisitRub(*sub);
    // Back to the caller's level, so that the next sibling gets the same level as this heading.
    --m_nLevel;
}

// CArTreeItemList ---------------------------------------------------------------------------

CArTreeItemList::CArTreeItemList() : m_visitor(*this) {}

CArTreeItemList::~CArTreeItemList() = default;

CArTreeItem* CArTreeItemList::EnsureRoot() {
    if (IsEmpty()) AddTail(std::make_unique<CArTreeItem>(LoadResString(kArTreeRootTextId)));
    return ItemAt(0);
}

void CArTreeItemList::Rebuild(CArReportCtrl& ctrl) { ctrl.Accept(m_visitor); }

CArTreeItem* CArTreeItemList::FindRubNode(const CReportRub* rub) const {
    // The root has no heading, so a search for null would otherwise return it.
    if (!rub) return nullptr;
    for (int i = 0; i < GetCount(); ++i) {
        CArTreeItem* item = ItemAt(i);
        if (item && item->GetRub() == rub) return item;
    }
    return nullptr;
}

// With levels 0, 1, 2, 2, 1 the node at index 3 passes its sibling at 2 and gets the node at index
// 1.
CArTreeItem* CArTreeItemList::GetParentItemOf(const CNodeInfo* node) const {
    const int index = IndexOf(node);
    if (index <= 0) return nullptr;
    for (int i = index - 1; i >= 0; --i)
        if (GetAt(i)->level < node->level) return ItemAt(i);
    return nullptr;
}

CArDocTreeItem* CArTreeItemList::GetFirstItem() const { return ItemAt(0); }

CArDocTreeItem* CArTreeItemList::GetNextItem(CArDocTreeItem* item) const {
    if (!item) return nullptr;
    const int index = IndexOf(ArTreeItemOf(item));
    // Without the test an item outside the list, index -1, would be followed by the root and a
    // walk would start over.
    return index < 0 ? nullptr : ItemAt(index + 1);
}

CArDocTreeItem* CArTreeItemList::GetParentItem(CArDocTreeItem* item) const {
    return item ? GetParentItemOf(ArTreeItemOf(item)) : nullptr;
}

int CArTreeItemList::GetKind(CArDocTreeItem* item) const { return item ? ArTreeItemOf(item)->kind : kNodeEnd; }

// No item gives -1, distinct from the root's level 0.
int CArTreeItemList::GetLevel(CArDocTreeItem* item) const { return item ? ArTreeItemOf(item)->level : -1; }

CReportRub* CArTreeItemList::GetRub(CArDocTreeItem* item) const {
    return item ? ArTreeItemOf(item)->GetRub() : nullptr;
}
