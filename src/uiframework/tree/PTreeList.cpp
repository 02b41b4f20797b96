/*
 * Shows a flat list of levelled nodes as a tree in a QListWidget; a node's subtree is the run of
 * deeper nodes right behind it. Each row keeps a bare pointer to its node and the node's listed
 * flag says that it has a row, so rows must go before their nodes do. Larger changes set flags or
 * move nodes, let FillList build the rows anew and then select by node again. The delegate passes
 * painting to DrawNode, while key and mouse handlers end in the same methods for expanding,
 * collapsing and selecting.
 */
#include "uiframework/tree/PTreeList.h"

#include <cstdlib>

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include "foundation/format/TextUtil.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/list/TitleTip.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/PDrawText.h"
#include "uiframework/text/QtText.h"

// Every row is drawn by the box itself.
class CTreeRowDelegate : public QStyledItemDelegate {
public:
    // The list is also the delegate's QObject parent and so frees it; a Qt view does not take
    // ownership of its delegate.
    explicit CTreeRowDelegate(CPTreeList* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        CQtTreeRowPainter rowPainter(*painter);
        const QRect r = option.rect;
        const unsigned state = (option.state & QStyle::State_Selected) ? CPTreeList::kStateSelected : 0;
        // The same painter goes on to other rows, so the font and other settings changed here have
        // to be undone afterwards.
        painter->save();
        painter->setFont(m_list->font());
        // QRect's right and bottom are the last pixels inside, while the edges passed on lie one
        // past them: a row 20 high at top 40 has bottom 59 and is passed as 40 to 60.
        m_list->DrawNode(index.row(), CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1), rowPainter, state,
                         false);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(200, m_list->MeasureItem());
    }

private:
    CPTreeList* m_list;
};

namespace {

// Lines, empty rows, page breaks and the end stand between the tree's items:
// they neither hold children nor carry a branch line.
bool IsTreeItemKind(int kind) {
    return kind != kNodeLine && kind != kNodeEmpty && kind != kNodeEnd && kind != kNodePageBreak;
}

// Turns the number InsertRow stored under Qt::UserRole back into the node pointer. The item does
// not own the node, so the result is good only as long as the node lives.
CNodeInfo* TreeRowNode(const QListWidgetItem* item) {
    if (!item) return nullptr;
    return reinterpret_cast<CNodeInfo*>(item->data(Qt::UserRole).value<quintptr>());
}

// No node comes in two forms: nullptr from the row lookups and the shared null node from most
// navigation methods. A test for nullptr alone would let the second one through.
bool IsNullTreeNode(const CNodeInfo* node) { return !node || node == GetNullNode(); }

}  // namespace

// The redraw guard -------------------------------------------------------------------

CSetRedrawHandler::CSetRedrawHandler(CPTreeList& list) : m_list(list) {
    // Guards nest, as when ExpandAll holds one and FillList opens another. The depth count keeps
    // the inner one from switching painting on too early. The list must outlive its guards.
    m_list.setUpdatesEnabled(false);
    ++m_list.m_redrawDepth;
}

CSetRedrawHandler::~CSetRedrawHandler() {
    // Only the outermost guard brings the depth down to 0 and repaints, so a chain of refills
    // shows just its final state.
    if (--m_list.m_redrawDepth <= 0) {
        m_list.setUpdatesEnabled(true);
        m_list.viewport()->update();
    }
}

// Life ------------------------------------------------------------------------------------

CPTreeList::CPTreeList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Uniform sizes let Qt measure one row for all of them, which holds because MeasureItem
    // depends on the font and not on the node.
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setItemDelegate(new CTreeRowDelegate(this));
}

// ClearList walks m_nodeList, so a list lent through ShowNodeList must still exist when the box is
// destroyed.
CPTreeList::~CPTreeList() {
    // The rows go before the nodes they show.
    ClearList();
}

bool CPTreeList::Attach(CPDialog* dialog, int id) {
    if (!dialog) return false;
    // Being attached already counts as success, and the control is not subclassed a second time.
    if (dialog->GetDlgItem(id) == this) return true;
    return dialog->SubclassCtrl(id, this, false);
}

// Navigation ------------------------------------------------------------------------------

CNodeInfo* CPTreeList::GetNodeAt(int row) const {
    // Rows from the node count on have no node: the null node.
    if (row < 0 || row >= m_nodeCount || row >= RowCount()) return GetNullNode();
    CNodeInfo* node = TreeRowNode(item(row));
    return node ? node : GetNullNode();
}

// The end node is its own successor, so a loop stepping with this method must test for kNodeEnd;
// one that waits for the null node would never finish.
CNodeInfo* CPTreeList::GetNextNode(const CNodeInfo* node) const {
    if (!node || m_nodeCount == 0) return GetNullNode();
    if (node->kind == kNodeEnd) return const_cast<CNodeInfo*>(node);
    CNodeInfo* next = m_nodeList->GetNext(node);
    return next ? next : GetNullNode();
}

// Gives the null node in front of the first node, and also for the end node. The backward walks
// below use that as their stop.
CNodeInfo* CPTreeList::GetPrevNode(const CNodeInfo* node) const {
    if (!node || m_nodeCount == 0 || node->kind == kNodeEnd || node == m_nodeList->GetFirst()) return GetNullNode();
    CNodeInfo* prev = m_nodeList->GetPrev(node);
    return prev ? prev : GetNullNode();
}

// Deeper nodes are passed over, and a shallower one means the parent's subtree is over. With
// levels 1, 2, 2, 1 the first node finds the last one.
CNodeInfo* CPTreeList::GetNextSibling(const CNodeInfo* node) const {
    if (IsNullTreeNode(node)) return nullptr;
    for (CNodeInfo* next = m_nodeList->GetNext(node); next; next = m_nodeList->GetNext(next)) {
        if (next->kind == kNodeEnd || next->level < node->level) return nullptr;
        if (next->level == node->level) return next;
    }
    return nullptr;
}

// The end node is returned although it has no row, so callers must test for it as well as for the
// null node.
CNodeInfo* CPTreeList::GetNextListed(const CNodeInfo* node) const {
    for (CNodeInfo* next = m_nodeList->GetNext(node); next; next = m_nodeList->GetNext(next)) {
        if (next->listed || next->kind == kNodeEnd) return next;
    }
    return GetNullNode();
}

// When no row stands before the node, the node itself comes back; callers compare the result with
// what they passed in to notice this.
CNodeInfo* CPTreeList::GetPrevListed(const CNodeInfo* node) const {
    for (CNodeInfo* prev = GetPrevNode(node); prev != GetNullNode(); prev = GetPrevNode(prev)) {
        if (prev->listed) return prev;
    }
    return const_cast<CNodeInfo*>(node);
}

// With levels 1, 2, 3, 2 the last node skips the 3 and finds the earlier 2, which in turn finds
// the 1, its parent. The node itself comes back when nothing fits.
CNodeInfo* CPTreeList::GetPrevSibling(const CNodeInfo* node) const {
    if (!node) return nullptr;
    for (CNodeInfo* prev = GetPrevNode(node); prev != GetNullNode(); prev = GetPrevNode(prev)) {
        if (prev->level <= node->level) return prev;  // the sibling, or the parent of a first child
    }
    return const_cast<CNodeInfo*>(node);
}

// The nearest earlier node with a smaller level is the parent, even if the levels between them are
// skipped. A node without a parent gets itself back, not nullptr.
CNodeInfo* CPTreeList::GetParentNode(const CNodeInfo* node) const {
    if (!node) return nullptr;
    for (CNodeInfo* prev = GetPrevNode(node); prev != GetNullNode(); prev = GetPrevNode(prev)) {
        if (prev->level < node->level) return prev;
    }
    return const_cast<CNodeInfo*>(node);
}

// Climbs parent by parent. A node does not count as its own ancestor, so callers that want to
// include it compare separately.
bool CPTreeList::IsAncestor(const CNodeInfo* node, const CNodeInfo* ancestor) const {
    const CNodeInfo* current = node;
    while (!IsNullTreeNode(current)) {
        const CNodeInfo* parent = GetParentNode(current);
        // At the top GetParentNode returns the node it was given; without this test the climb
        // would never end.
        if (!parent || parent == current) return false;
        if (parent == ancestor) return true;
        if (parent->kind == kNodeRoot || parent->kind == kNodeEnd) return false;
        current = parent;
    }
    return false;
}

// A first child stands directly behind its parent, so one look at the next node is enough. Whether
// that child has a row plays no part.
bool CPTreeList::HasChildren(const CNodeInfo* node) const {
    if (IsNullTreeNode(node)) return false;
    const CNodeInfo* next = m_nodeList->GetNext(node);
    return next && next->level > node->level;
}

// Tests the nodes behind the start at every depth, in list order, and stops at the first one that
// is not deeper. The start node itself is not tested.
CNodeInfo* CPTreeList::FindDescendant(const CNodeInfo* node,
                                      const std::function<bool(const CNodeInfo&)>& matches) const {
    if (IsNullTreeNode(node)) return nullptr;
    for (CNodeInfo* next = m_nodeList->GetNext(node); next && next->kind != kNodeEnd && next->level > node->level;
         next = m_nodeList->GetNext(next)) {
        if (matches(*next)) return next;
    }
    return nullptr;
}

bool CPTreeList::HasListedChild(const CNodeInfo* node) const {
    return FindDescendant(node, [](const CNodeInfo& n) { return n.listed != 0; }) != nullptr;
}

bool CPTreeList::HasFolderChild(const CNodeInfo* node) const {
    return FindDescendant(node, [](const CNodeInfo& n) { return n.kind == kNodeFolder; }) != nullptr;
}

CNodeInfo* CPTreeList::GetFirstSumChild(const CNodeInfo* node) const {
    if (IsNullTreeNode(node)) return nullptr;
    // FindDescendant looks at every depth, so the level has to be compared too, or a sum of a
    // deeper group could be found first.
    const int childLevel = node->level + 1;
    return FindDescendant(node,
                          [childLevel](const CNodeInfo& n) { return n.level == childLevel && n.kind == kNodeSum; });
}

int CPTreeList::GetSubtreeSize(const CNodeInfo* node) const { return m_nodeList->CountSubtree(node); }

CNodeInfo* CPTreeList::GetSubtreeEnd(const CNodeInfo* node) const { return m_nodeList->GetSubtreeEnd(node); }

bool CPTreeList::HasTreeLine(const CNodeInfo* node) const {
    return node->kind != kNodeRoot && IsTreeItemKind(node->kind);
}

bool CPTreeList::CanExpand(const CNodeInfo* node) const { return IsTreeItemKind(node->kind); }

bool CPTreeList::HasExpander(const CNodeInfo* node) const {
    return m_expanders && !IsNullTreeNode(node) && (node->kind == kNodeFolder || node->IsShifted()) &&
           HasChildren(node);
}

HNodeIcon CPTreeList::GetNodeIcon(const CNodeInfo* node, bool alternate) const {
    return node ? node->GetIcon(alternate) : nullptr;
}

HNodeIcon CPTreeList::GetNodeStateIcon(const CNodeInfo* node, int flag) const {
    return node ? node->GetStateIcon(flag) : nullptr;
}

// Selection -------------------------------------------------------------------------------

int CPTreeList::GetCurSel() const {
    // Asks for the selected row and not for Qt's current one, because clearSelection leaves the
    // current index where it was.
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    return selected.isEmpty() ? -1 : selected.first().row();
}

// A row outside the list clears the selection, so passing -1 is a way to deselect.
void CPTreeList::SetCurSel(int row) {
    if (row < 0 || row >= RowCount()) {
        clearSelection();
        return;
    }
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(row));
}

// Without a selection the result is nullptr, not the null node, so callers can test the pointer
// directly.
CNodeInfo* CPTreeList::GetSelectedNode() const {
    const int row = GetCurSel();
    return row < 0 ? nullptr : TreeRowNode(item(row));
}

// Finds only nodes that have a row and opens nothing; for a node under a collapsed parent use
// EnsureNodeVisible.
bool CPTreeList::SelectNode(const CNodeInfo* node) {
    for (int row = 0; row < RowCount(); ++row) {
        if (TreeRowNode(item(row)) == node) {
            SetCurSel(row);
            return true;
        }
    }
    return false;
}

// Looks for the node's row and opens the first collapsed ancestor it meets on the way. Opening
// inserts rows, so the scan then starts again from the top. With a collapsed root and a collapsed
// folder above the node, the first pass opens the root, the second the folder and the third
// selects the row. Each pass sets one more expanded flag, so the loop ends.
bool CPTreeList::EnsureNodeVisible(const CNodeInfo* node) {
    if (IsNullTreeNode(node)) return false;
    bool rescan = true;
    while (rescan) {
        rescan = false;
        for (int row = 0; row < RowCount(); ++row) {
            CNodeInfo* shown = TreeRowNode(item(row));
            if (shown == node) {
                SetCurSel(row);
                return true;
            }
            if (shown && !shown->expanded && IsAncestor(node, shown)) {
                Expand(shown, row);
                rescan = true;
                break;
            }
        }
    }
    return false;
}

// Compares the whole stored text, tabs and later columns included, and looks only at nodes that
// have a row.
bool CPTreeList::SelectNodeByText(const CString& text) {
    if (text.IsEmpty()) return false;
    for (int row = 0; row < RowCount(); ++row) {
        const CNodeInfo* node = TreeRowNode(item(row));
        if (node && node->text.CompareNoCase(text) == 0) {
            SetCurSel(row);
            return true;
        }
    }
    return false;
}

// The codes are 0 for the first row, 1 for the next, 2 for the previous and 3 for the last. The
// result is the new row, or -1 with the selection unchanged when nothing is selected or the target
// lies outside the list.
int CPTreeList::MoveSelection(int how) {
    const int current = GetCurSel();
    if (current < 0) return -1;
    int target = -1;
    switch (how) {
    case 0: target = 0; break;
    case 1: target = current + 1; break;
    case 2: target = current - 1; break;
    case 3: target = RowCount() - 1; break;
    default: return -1;
    }
    if (target < 0 || target >= RowCount()) return -1;
    SetCurSel(target);
    return target;
}

// Walks back to the parent and counts the listed nodes on the way, the parent included, because
// each takes one row. From row 5 with two listed nodes in between, passed reaches 3 and row 2 is
// selected. Returns the given node when there is no parent to go to.
CNodeInfo* CPTreeList::SelectParent(CNodeInfo* node, int row) {
    if (IsNullTreeNode(node)) return node;
    int passed = 0;
    for (CNodeInfo* prev = GetPrevNode(node); prev != GetNullNode(); prev = GetPrevNode(prev)) {
        if (prev->listed) ++passed;
        if (prev->level < node->level) {
            if (row - passed < 0) return node;
            SetCurSel(row - passed);
            return prev;
        }
    }
    return node;
}

// Filling and expanding -------------------------------------------------------------------

int CPTreeList::InsertRow(int row, CNodeInfo* node) {
    // A node that is already listed is refused, so it can never have two rows; the searches by
    // node rely on that.
    if (row < 0 || IsNullTreeNode(node) || node->listed) return -1;
    if (row > RowCount()) return -1;  // a row the list would place elsewhere
    auto* rowItem = new QListWidgetItem();
    // The type must stay quintptr on both sides, since TreeRowNode reads the value back as exactly
    // that.
    rowItem->setData(Qt::UserRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(node)));
    insertItem(row, rowItem);
    node->listed = 1;
    return row;
}

// Flags and rows are reset together: a listed flag left at 1 would make InsertRow refuse the node
// at the next fill. The expanded flags stay, so a refill opens the same branches again. The nodes
// must still be alive here.
void CPTreeList::ClearList() {
    for (int i = 0; i < m_nodeList->GetCount(); ++i) {
        CNodeInfo* node = m_nodeList->GetAt(i);
        if (node->kind == kNodeEnd) break;
        node->listed = 0;
    }
    clear();
}

// Builds all rows anew from the flags of the nodes. The selection is lost with the old rows, so
// callers note the selected node beforehand and select it again.
void CPTreeList::FillList() {
    CSetRedrawHandler redraw(*this);
    ClearList();
    int row = 0;
    for (int i = 0; i < m_nodeList->GetCount(); ++i) {
        CNodeInfo* node = m_nodeList->GetAt(i);
        if (node->kind == kNodeEnd) break;
        // Only roots are placed by this loop; whatever lies below them is inserted by Expand.
        if (node->kind != kNodeRoot) continue;
        if (InsertRow(row, node) < 0) continue;
        if (node->expanded) {
            // Expand does nothing for a node already flagged as expanded, so the flag is taken
            // away first and Expand sets it again. If a root at row 0 gets 3 rows, row becomes 3
            // and then 4, the place of the next root.
            node->expanded = 0;
            row += Expand(node, row);
        }
        ++row;
    }
    // GetNodeAt and DrawNode turn away rows from this count on, so it has to match the list that
    // was just shown.
    m_nodeCount = m_nodeList->GetCount();
}

// Inserts the rows below the node and returns how many were added. Subfolders keep their own
// expanded flags, so earlier opened branches come back in the same pass. Take a root at row 0 with
// an expanded folder holding one document, then a collapsed folder: if all are shown, they get
// rows 1, 2 and 3 and the result is 3.
int CPTreeList::Expand(CNodeInfo* node, int row) {
    if (IsNullTreeNode(node) || row < 0 || row >= RowCount() || node->expanded) return 0;
    node->expanded = 1;
    int added = 0;
    CNodeInfo* next = m_nodeList->GetNext(node);
    // A node that is not deeper ends the subtree. A listed one also ends the loop, since its row
    // is already there.
    while (next && next->level > node->level && !next->listed && next->kind != kNodeEnd) {
        if (!next->IsShown(*m_nodeList)) {
            next = m_nodeList->GetNext(next);  // its children still get their turn
            continue;
        }
        if (InsertRow(row + 1 + added, next) >= 0) ++added;
        // For an expanded node the walk goes on with its children; for a collapsed one it jumps
        // past the whole subtree.
        next = m_nodeList->GetNext(next->expanded ? next : m_nodeList->GetSubtreeEnd(next));
    }
    if (added == 0) viewport()->repaint();  // the expander changes
    return added;
}

int CPTreeList::ExpandAt(int row) {
    if (row < 0) return 0;
    return Expand(GetNodeAt(row), row);
}

// Takes away the rows directly below as long as they are deeper than the node. The expanded flags
// of the removed nodes stay as they are, so opening the node again restores the branches inside
// it.
void CPTreeList::Collapse(CNodeInfo* node, int row) {
    if (IsNullTreeNode(node) || !node->expanded) return;
    node->expanded = 0;
    // The flag is cleared even for kinds that hold no children, but then no rows are touched.
    if (!CanExpand(node)) return;
    int removed = 0;
    while (row + 1 < RowCount()) {
        CNodeInfo* below = TreeRowNode(item(row + 1));
        if (!below || below->level <= node->level) break;
        // Without this reset InsertRow would refuse the node when the branch is opened again.
        below->listed = 0;
        // takeItem hands the item over to the caller, so it has to be deleted here. The next row
        // then moves up to row + 1, which is why the index stays the same.
        delete takeItem(row + 1);
        ++removed;
    }
    if (removed == 0) viewport()->repaint();
}

void CPTreeList::CollapseAt(int row) {
    if (row < 0) return;
    Collapse(GetNodeAt(row), row);
}

// A root closes only if CanCollapseRoot agrees, but it can always be opened. Kinds other than
// root, folder and document are left alone, and the result is 0 in every case.
int CPTreeList::ToggleNode(CNodeInfo* node, int row) {
    if (IsNullTreeNode(node)) return 0;
    if (node->kind == kNodeRoot) {
        if (!node->expanded)
            Expand(node, row);
        else if (CanCollapseRoot(row))
            Collapse(node, row);
    } else if (node->kind == kNodeFolder || node->kind == kNodeDocument) {
        if (node->expanded)
            Collapse(node, row);
        else
            Expand(node, row);
    }
    return 0;
}

// Changes flags only, for the node and everything below it, so the rows are out of step until
// FillList runs. Sums keep their flag.
void CPTreeList::SetSubtreeExpanded(CNodeInfo* node, int expanded) {
    const int first = m_nodeList->IndexOf(node);
    if (first < 0) return;
    const int count = m_nodeList->CountSubtree(node);
    for (int i = first; i < first + count; ++i) {
        CNodeInfo* member = m_nodeList->GetAt(i);
        if (member->kind != kNodeSum) member->expanded = expanded;
    }
}

void CPTreeList::ExpandAll() {
    CSetRedrawHandler redraw(*this);
    // FillList destroys the rows but not the nodes, so the selection is remembered as a node and
    // not as a row number, which may change.
    const CNodeInfo* selected = GetSelectedNode();
    for (int i = 0; i < m_nodeList->GetCount(); ++i) {
        CNodeInfo* node = m_nodeList->GetAt(i);
        if (node->kind == kNodeEnd) break;
        if (node->kind == kNodeRoot) SetSubtreeExpanded(node, 1);
    }
    FillList();
    if (selected) SelectNode(selected);
}

void CPTreeList::ExpandSubtree(CNodeInfo* node) {
    if (IsNullTreeNode(node) || node->kind == kNodeEnd) return;
    CSetRedrawHandler redraw(*this);
    const CNodeInfo* selected = GetSelectedNode();
    SetSubtreeExpanded(node, 1);
    FillList();
    if (selected) SelectNode(selected);
}

void CPTreeList::ExpandSubtreeAt(int row) {
    if (row < 0) return;
    ExpandSubtree(GetNodeAt(row));
}

// Unlike Collapse, this also closes every folder inside, so opening the node again shows only its
// next level. A selection inside the subtree would lose its row, so it is moved up first.
void CPTreeList::CollapseSubtree(CNodeInfo* node) {
    if (IsNullTreeNode(node) || node->kind == kNodeEnd) return;
    CSetRedrawHandler redraw(*this);
    // The selection leaves the subtree upwards, up to the node itself.
    for (CNodeInfo* selected = GetSelectedNode(); selected && selected != node && IsAncestor(selected, node);) {
        CNodeInfo* parent = SelectParent(selected, GetCurSel());
        // SelectParent returns the same node when it cannot go up; the loop would otherwise not
        // end.
        if (parent == selected) break;
        selected = parent;
    }
    const CNodeInfo* selected = GetSelectedNode();
    SetSubtreeExpanded(node, 0);
    FillList();
    if (selected) SelectNode(selected);
}

void CPTreeList::CollapseSubtreeAt(int row) {
    if (row < 0) return;
    CollapseSubtree(GetNodeAt(row));
}

// Each root goes through CollapseSubtree with a refill of its own. The outer guard holds back
// painting until the last one is done.
void CPTreeList::CollapseAll() {
    CSetRedrawHandler redraw(*this);
    for (int i = 0; i < m_nodeList->GetCount(); ++i) {
        CNodeInfo* node = m_nodeList->GetAt(i);
        if (node->kind == kNodeEnd) break;
        if (node->kind == kNodeRoot) CollapseSubtree(node);
    }
}

// Leaves the nodes up to level 1 in view. Deeper nodes keep their flags, so a branch opened later
// looks as it did before.
void CPTreeList::CollapseToTopLevel() {
    CSetRedrawHandler redraw(*this);
    const CNodeInfo* selected = GetSelectedNode();
    for (int i = 0; i < m_nodeList->GetCount(); ++i) {
        CNodeInfo* node = m_nodeList->GetAt(i);
        if (node->level <= 0)
            node->expanded = 1;
        else if (node->level == 1)
            node->expanded = 0;
    }
    FillList();
    if (!selected) return;
    if (selected->listed) {
        SelectNode(selected);
        return;
    }
    // The selected node has lost its row, so the nearest listed node before it takes over. For a
    // document at level 3 this is normally the level 1 node above it.
    const CNodeInfo* before = GetPrevListed(selected);
    if (before != selected) SelectNode(before);
}

// Walks the nodes and not the rows, so marks inside collapsed branches are cleared too. The result
// tells whether there were any.
bool CPTreeList::ClearMarks() {
    bool any = false;
    for (int i = 0; i < m_nodeList->GetCount(); ++i) {
        CNodeInfo* node = m_nodeList->GetAt(i);
        if (node->kind == kNodeEnd) break;
        if (node->marked) any = true;
        node->marked = 0;
    }
    return any;
}

// EnsureNodeVisible is used and not SelectNode, because after a move the node may lie under a
// collapsed parent.
void CPTreeList::Refresh() {
    const CNodeInfo* selected = GetSelectedNode();
    FillList();
    if (selected) EnsureNodeVisible(selected);
}

// Editing ---------------------------------------------------------------------------------

int CPTreeList::MoveNode(CNodeInfo* node, CNodeInfo* after, int, bool keepLevels) {
    // Moves the node with its subtree directly behind the target. The result is 1 when moved, -1
    // for a missing node, -2 for a target inside the moved subtree and -3 when both are the same.
    if (IsNullTreeNode(node) || IsNullTreeNode(after)) return -1;
    if (node == after) return -3;
    CSetRedrawHandler redraw(*this);
    after->expanded = 1;  // even when the move is refused
    if (IsAncestor(after, node)) return -2;
    // A target inside the moved subtree would go with it.
    const int from = m_nodeList->IndexOf(node);
    const int to = m_nodeList->IndexOf(after);
    if (from < 0 || to < 0) return -1;
    // A subtree of 3 nodes starting at position 4 covers 4 to 6, so a target at 5 or 6 is refused.
    if (to > from && to < from + m_nodeList->CountSubtree(node)) return -2;

    // Without keepLevels the node becomes a child of the target: behind a target of level 1, a
    // node of level 3 gets the shift -1 and lands on level 2. The whole subtree shifts by the same
    // amount and so keeps its shape.
    const int shift = keepLevels ? 0 : after->level - node->level + 1;
    // The moved nodes live on in the vector while they are out of the
    // list, so the rows that show them stay valid until the refill.
    std::vector<std::unique_ptr<CNodeInfo>> moved = m_nodeList->DetachSubtree(node);
    const CNodeInfo* behind = after;
    for (auto& member : moved) {
        member->level += shift;
        // Each member goes in behind the one before it. Inserting them all behind the target would
        // reverse their order.
        behind = m_nodeList->InsertAfter(std::move(member), behind);
    }
    SetModified();
    Refresh();
    return 1;
}

// Swaps the node with the next listed sibling by moving it behind that sibling's whole subtree.
// With nullptr the selected node is moved.
bool CPTreeList::MoveNodeDown(CNodeInfo* node, bool force) {
    if (!node) node = GetSelectedNode();
    if (IsNullTreeNode(node)) return false;
    CNodeInfo* sibling = GetNextListed(node);
    // The rows of the node's own open subtree are passed over to reach the row that follows it.
    while (sibling != GetNullNode() && sibling->kind != kNodeEnd && sibling->level > node->level)
        sibling = GetNextListed(sibling);
    if (sibling == GetNullNode() || sibling->kind == kNodeEnd || sibling->level != node->level) return false;
    // The subtree end also counts nodes without a row. Moving behind the sibling itself would put
    // the node between the sibling and its children.
    CNodeInfo* target = GetSubtreeEnd(sibling);
    // The end has the node's own level only when the sibling has no children. Such a sibling of
    // kind sum is not passed unless force is set.
    if (!force && target->kind == kNodeSum && target->level == node->level) return false;
    return MoveNode(node, target, 0, true) >= 0;
}

// Moves the previous listed sibling down below the node, which gives the same order as moving the
// node up. The refusal for sums and the meaning of force therefore come from MoveNodeDown.
bool CPTreeList::MoveNodeUp(CNodeInfo* node, bool force) {
    if (!node) node = GetSelectedNode();
    if (IsNullTreeNode(node)) return false;
    CNodeInfo* before = GetPrevListed(node);
    while (before != node && before->level > node->level) {
        CNodeInfo* earlier = GetPrevListed(before);
        // GetPrevListed gives its argument back when no row is left above, so there is no sibling
        // to swap with.
        if (earlier == before) return false;
        before = earlier;
    }
    if (before == node || before->level != node->level) return false;
    return MoveNodeDown(before, force);
}

// Adds the node to the list and the count but makes no row; it shows up only after FillList or
// Refresh.
CNodeInfo* CPTreeList::InsertNodeAfter(std::unique_ptr<CNodeInfo> node, const CNodeInfo* after) {
    CNodeInfo* inserted = m_nodeList->InsertAfter(std::move(node), after);
    if (inserted) ++m_nodeCount;
    return inserted;
}

// Goes behind all descendants, so a node of the same level becomes the next sibling and does not
// cut the children off from their parent.
CNodeInfo* CPTreeList::InsertNodeAfterSubtree(std::unique_ptr<CNodeInfo> node, const CNodeInfo* subtree) {
    return InsertNodeAfter(std::move(node), GetSubtreeEnd(subtree));
}

// Takes out this one node, whereas DeleteNode takes its subtree along. Only its own row is removed
// and the list is not refilled.
int CPTreeList::RemoveNode(CNodeInfo* node) {
    // A row never outlives its node.
    if (!IsNullTreeNode(node) && node->listed) {
        for (int row = 0; row < RowCount(); ++row) {
            if (TreeRowNode(item(row)) == node) {
                delete takeItem(row);
                break;
            }
        }
    }
    const int removed = m_nodeList->RemoveNode(node);
    if (removed == 1) --m_nodeCount;
    SetModified();
    return removed;
}

int CPTreeList::DeleteNode(CNodeInfo* node) {
    if (IsNullTreeNode(node)) return m_nodeList->RemoveSubtree(node);
    // Deleting the selected node sends the selection to row 0. If that is the node itself, or the
    // selection lies in its subtree, the next test drops it, because the pointer would not survive
    // the removal.
    if (GetSelectedNode() == node) SetCurSel(0);
    CNodeInfo* selected = GetSelectedNode();
    if (selected && (selected == node || IsAncestor(selected, node))) selected = nullptr;
    // Rows hold bare pointers, so all of them go before the subtree is removed.
    ClearList();
    const int removed = m_nodeList->RemoveSubtree(node);
    if (removed > 0) m_nodeCount -= removed;
    FillList();
    if (selected) EnsureNodeVisible(selected);
    return removed;
}

// Shows another list, or the box's own m_nodes for nullptr. The rows are cleared first, while
// m_nodeList still names the old list, so that the listed flags are reset there. No rows are made
// until FillList is called.
void CPTreeList::ShowNodeList(CTreeNodePtrList* list) {
    ClearList();
    m_nodeList = list ? list : &m_nodes;
    m_nodeCount = m_nodeList->GetCount();
}

void CPTreeList::DeleteAllNodes() {
    ClearList();
    m_nodeList->DeleteAll();
    m_nodeCount = 0;
}

// Files -----------------------------------------------------------------------------------

bool CPTreeList::Load(const CString& path, const CNodeFactory& factory) {
    // Reading into a separate list leaves the shown tree untouched when the file cannot be loaded.
    // After success the caller still has to fill the rows.
    CTreeNodePtrList loaded;
    if (!loaded.Load(path, factory)) return false;
    ClearList();  // the rows showed the nodes that go now
    m_nodeList->SwapNodes(loaded);
    m_nodeCount = m_nodeList->GetCount();
    return true;
}

bool CPTreeList::LoadTextFile(const CString& path, const CNodeFactory& factory) {
    // The records go into the present list, and a negative result means failure. The new nodes
    // have no rows until the next fill.
    const int added = ReadTreeTextRecords(*m_nodeList, path, factory);
    if (added < 0) return false;
    m_nodeCount += added;
    SetModified();
    return true;
}

// The table ends with -1, and only the first one is accepted; later calls return false. The
// pointer is kept, so the table must live as long as the box uses it.
bool CPTreeList::InitTabStops(const int* table) {
    if (m_columnTable || !table) return false;
    m_columnTable = table;
    int count = 0;
    while (count <= kMaxColumns && table[count] != -1) ++count;
    m_columnCount = count;
    return count <= kMaxColumns;
}

// Drawing ---------------------------------------------------------------------------------

int CPTreeList::MeasureItem() const {
    const int height = QFontMetrics(font()).height();
    // The fixed height keeps rows usable if the font reports none.
    return height > 0 ? height : 20;
}

// Finds the heading control and gives its left and right edge in the viewport's coordinates, so
// that columns stand under their headings. On failure it returns false and leaves both values
// untouched.
bool CPTreeList::GetHeadingEdges(int controlId, int& left, int& right) const {
    QWidget* parent = parentWidget();
    if (!parent) return false;
    QWidget* heading = nullptr;
    if (auto* dialog = dynamic_cast<CPDialog*>(parent)) heading = dialog->GetDlgItem(controlId);
    if (!heading) {
        // The parent need not be a CPDialog, and a dialog may not know the id, so the direct
        // children are searched by id as well.
        for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child != this && GetCtrlIdOf(child) == controlId) {
                heading = child;
                break;
            }
        }
    }
    if (!heading || heading == this) return false;
    const QPoint origin = viewport()->mapTo(parent, QPoint(0, 0));
    left = heading->geometry().left() - origin.x();
    // QRect's right is the last pixel inside, hence + 1. With the viewport at x 12, a heading at
    // 112 that is 60 wide gives 100 to 160.
    right = heading->geometry().right() + 1 - origin.x();
    return true;
}

void CPTreeList::DrawNode(int row, const CRect& rect, CTreeRowPainter& painter, unsigned itemState, bool print) {
    if (row < 0 || row >= m_nodeCount) return;
    if (!print && row >= RowCount()) return;
    // On paper the pixel measures are multiplied by kPrintScale; on the screen the factor is 1.
    const int unit = print ? kPrintScale : 1;
    const int indent = m_indent * unit;
    const int pad = kLinePad * unit;
    const int half = kExpanderHalf * unit;
    const COLORREF pen = print ? RGB(0, 0, 0) : RGB(208, 208, 208);

    const CNodeInfo* node = row < RowCount() ? TreeRowNode(item(row)) : nullptr;
    if (IsNullTreeNode(node)) return;
    const HNodeIcon icon = GetNodeIcon(node, print);
    const HNodeIcon stateIcon = GetNodeStateIcon(node, print ? 1 : 0);
    if (!print) painter.FillRect(rect, RGB(255, 255, 255));

    const int mid = (rect.top + rect.bottom) / 2;
    const int shift = node->IsShifted() ? kShift : 0;
    const auto levelX = [&](int level) { return rect.left + level * indent; };
    const bool small = UseSmallIcons();

    // The branches of later siblings, of the node's and of its ancestors'.
    int level = node->level;
    int walkShift = 0;
    const CNodeInfo* walk = node;
    // Looks at the listed nodes below this row and draws a line for each level that still has a
    // node to come, with level falling as shallower nodes turn up. For a node of level 3 followed
    // by levels 4, 2 and 1, the 4 is skipped and lines stand at 2 and 1; level 3 gets none, as no
    // sibling follows.
    while (level >= 1) {
        walk = GetNextListed(walk);
        if (walk == GetNullNode() || walk->kind == kNodeRoot || walk->kind == kNodeEnd) break;
        if (walk->level > level) continue;
        level = walk->level;
        // Once a shifted node has been met, the offset stays for the shallower lines that follow.
        if (walk->IsShifted()) walkShift = kShift;
        if (HasTreeLine(walk)) {
            const int x = levelX(level) - pad + walkShift;
            painter.DrawLine(x, rect.top, x, rect.bottom, pen);
        }
    }

    const int xLevel = levelX(node->level);
    switch (node->kind) {
    case kNodeSum:
        // A sum is set one level further left than its own level says, and it is drawn only if it
        // has an icon.
        if (icon && node->level > 0) {
            int x = rect.left + (node->level - 1) * indent + (small ? 7 : 0);
            if (!print) painter.DrawIcon(icon, x, rect.top, small ? 17 : 0);
            x += (small ? 20 : 30) * unit;
            CRect textRect = rect;
            textRect.left = x;
            DrawColumns(painter, textRect, itemState, node->text, node, 0, print);
        }
        break;
    case kNodeLine:
    case kNodeEmpty:
    case kNodePageBreak:
        DrawColumns(painter, rect, itemState, CString(), node, 0, print);
        if (node->kind == kNodeLine) {
            painter.DrawLine(xLevel + pad + shift, mid, rect.right - pad, mid, pen);
        } else if (node->kind == kNodePageBreak) {
            static const char* const kPageBreakWord = "SIDBRYT";
            const int wordLeft = rect.right / 4;
            painter.DrawLine(rect.left, mid, wordLeft, mid, pen);
            painter.DrawText(kPageBreakWord, CRect(wordLeft, rect.top, rect.right, rect.bottom),
                             drawtext::DT_LEFT | drawtext::DT_VCENTER | drawtext::DT_SINGLELINE |
                                 drawtext::DT_NOPREFIX,
                             RGB(0, 0, 0), RGB(255, 255, 255));
            // The right part of the line begins where the measured word ends, so the line does not
            // run through it.
            painter.DrawLine(wordLeft + painter.GetTextWidth(kPageBreakWord), mid, rect.right, mid, pen);
        }
        if (itemState & kStateSelected) painter.InvertRect(rect);
        break;
    default: {
        if (node->kind != kNodeRoot) {
            const int x = xLevel - pad + shift;
            // The vertical line stops at the middle of the row. If a later sibling exists, the
            // loop above has already drawn it down to the bottom.
            painter.DrawLine(x, rect.top, x, mid, pen);
            painter.DrawLine(x, mid, xLevel + 2 * pad + shift, mid, pen);
        }
        if (m_expanders && (node->IsShifted() || node->kind != kNodeRoot) && HasChildren(node)) {
            const int c = xLevel + shift - pad;
            // The right and bottom edges lie one past the box, so it is 2 * half + 1 wide and has
            // a true middle pixel for the strokes.
            const CRect box(c - half, mid - half, c + half + 1, mid + half + 1);
            painter.FillRect(box, RGB(255, 255, 255));
            painter.FrameRect(box, print ? pen : RGB(128, 128, 128));
            painter.DrawLine(c - half + 2 * unit, mid, print ? c + half - 2 * unit : c + half - unit, mid,
                             RGB(0, 0, 0));
            // The horizontal stroke is there in both states; the vertical one makes it a plus, so
            // it is drawn only while the node is collapsed.
            if (!node->expanded) painter.DrawLine(c, mid - 2 * unit, c, mid + 3 * unit, RGB(0, 0, 0));
        }
        CRect textRect = rect;
        if (print) {
            textRect.left = rect.left + 5 * unit + node->level * indent + shift + 50;
            textRect.top += 10;
        } else if (icon) {
            const int x = rect.left + shift + node->level * indent + (small ? 7 : 0);
            painter.DrawIcon(icon, x, rect.top, small ? 17 : 0);
            textRect.left = x + (small ? 20 : 30);
        } else if (node->IsShifted() || (node->kind != kNodeRoot && HasChildren(node)) ||
                   node->kind == kNodeDocument) {
            textRect.left = rect.left + node->level * indent + shift + 5 * unit;
        }
        DrawColumns(painter, textRect, itemState, node->text, node, 0, print);
        // The state icon belongs under the heading of the third column. Without that heading it
        // falls back to the start of the text.
        if (!print && stateIcon && m_columnTable && m_columnCount > 2) {
            int left = 0, right = 0;
            const int x = GetHeadingEdges(std::abs(m_columnTable[2]), left, right) ? left : textRect.left;
            painter.DrawIcon(stateIcon, x, rect.top, 17);
        }
        break;
    }
    }
}

void CPTreeList::DrawColumns(CTreeRowPainter& painter, const CRect& rect, unsigned itemState, const CString& text,
                             const CNodeInfo* node, int colourMode, bool print) {
    constexpr unsigned kLine = drawtext::DT_SINGLELINE | drawtext::DT_VCENTER;
    // With a table the tab-separated fields are placed under heading controls, whose ids the table
    // holds. Headings are found through the parent widget, so without a parent the simpler layouts
    // below are used.
    if (m_columnTable && m_columnCount > 0 && parentWidget()) {
        const int second = m_columnCount > 1 ? m_columnTable[1] : -1;
        CString first = FlattenLineBreaks(GetField(text, 0, '\t'));
        int left = 0, right = 0;
        if (second != -1 && GetHeadingEdges(std::abs(second), left, right)) {
            // On the screen the first field must end where the second heading begins: from x 30 to
            // a heading at 130 there are 100 pixels for it.
            const int limit = print ? rect.right : left;
            first = FitTextEllipsis([&](const CString& t) { return painter.GetTextWidth(t); }, first,
                                    limit - rect.left);
        }
        DrawTextPart(painter, first, rect,
                     (second < 0 && second != -1 ? drawtext::DT_RIGHT : drawtext::DT_LEFT) | kLine, node,
                     std::abs(second), colourMode);
        for (int i = 1; i < m_columnCount; ++i) {
            CString field = GetField(text, i, '\t');
            field.Trim();
            if (field.IsEmpty()) continue;
            const int id = m_columnTable[i];
            // The absolute value is the control id and a negative sign asks for right alignment. A
            // column whose heading is not found is left out.
            if (!GetHeadingEdges(std::abs(id), left, right)) continue;
            DrawTextPart(painter, field, CRect(left, rect.top, right, rect.bottom),
                         (id < 0 ? drawtext::DT_RIGHT : drawtext::DT_LEFT) | kLine, node, std::abs(id), colourMode);
        }
        return;
    }
    // Without a table a printed row has the first field at the left edge and the other non-empty
    // fields at the right edge.
    if (print) {
        DrawTextPart(painter, GetField(text, 0, '\t'), rect, drawtext::DT_LEFT | kLine, node, -1, colourMode);
        const int fields = CountFields(text, '\t', true);
        for (int i = 1; i < fields; ++i) {
            CString field = GetField(text, i, '\t');
            field.Trim();
            if (!field.IsEmpty()) DrawTextPart(painter, field, rect, drawtext::DT_RIGHT | kLine, node, -1, colourMode);
        }
        return;
    }
    DrawTextPart(painter, FlattenLineBreaks(text), rect, drawtext::DT_LEFT | kLine, node, -1, colourMode);
}

void CPTreeList::DrawTextPart(CTreeRowPainter& painter, const CString& text, const CRect& rect, unsigned format,
                              const CNodeInfo*, int, int colourMode) {
    // Mode 0 is black on white and is what DrawNode passes. Mode 2 takes the system highlight when
    // the box has the focus, and light grey when it has not, though the grey is used only if the
    // system's window colours are plain black on white.
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF background = RGB(255, 255, 255);
    if (colourMode == 1) {
        textColour = RGB(255, 255, 255);
        background = RGB(128, 160, 192);
    } else if (colourMode == 2) {
        if (hasFocus()) textColour = RGB(255, 255, 255);
        const bool plainColours =
            GetSysColor(COLOR_WINDOW) == RGB(255, 255, 255) && GetSysColor(COLOR_WINDOWTEXT) == RGB(0, 0, 0);
        background = hasFocus() || !plainColours ? GetSysColor(COLOR_HIGHLIGHT) : RGB(192, 192, 192);
    }
    painter.DrawText(FlattenLineBreaks(text), rect, format | drawtext::DT_NOPREFIX, textColour, background);
}

// Keys and the mouse ----------------------------------------------------------------------

int CPTreeList::VKeyToItem(int key) {
    // Returns -2 when the key has been dealt with and -1 when the list should handle it itself.
    const int row = GetCurSel();
    if (row < 0) return -1;
    CNodeInfo* node = TreeRowNode(item(row));
    if (!node) return -1;
    if (key == Qt::Key_Left) {
        // The left key first closes an open node; on a closed or childless one it goes to the
        // parent.
        if (node->expanded && HasChildren(node))
            CollapseAt(row);
        else
            SelectParent(node, row);
        return -2;
    }
    if (key == Qt::Key_Right && !node->expanded && HasChildren(node)) {
        ExpandAt(row);
        return -2;
    }
    return -1;
}

// Starts with the row after the selection and wraps round, so typing the same letter again steps
// through the matches. With row 3 of 5 selected the order is 4, 0, 1, 2, 3; the selected row comes
// last.
int CPTreeList::CharToItem(char ch) {
    const int rows = RowCount();
    if (rows == 0) return -1;
    const int selected = GetCurSel();
    const int start = selected < 0 ? 0 : selected;
    for (int step = 1; step <= rows; ++step) {
        const int row = (start + step) % rows;
        const CNodeInfo* node = TreeRowNode(item(row));
        if (!node || node->text.IsEmpty()) continue;
        // Letters match whatever their case: the two differ at most in 0x20.
        if (((static_cast<unsigned char>(node->text[0]) ^ static_cast<unsigned char>(ch)) & ~0x20u) == 0) {
            SetCurSel(row);
            return -2;
        }
    }
    return -1;
}

void CPTreeList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        if (VKeyToItem(event->key()) == -2) {
            event->accept();
            return;
        }
    }
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString typed = event->text();
    // Space and keys held with Ctrl, Alt or Meta go on to QListWidget, and so does anything that
    // is not one printable character.
    if (!command && typed.size() == 1 && typed.at(0).isPrint() && typed.at(0) != QLatin1Char(' ')) {
        // Node texts are cp1252, so the typed character is converted before its byte is compared
        // with theirs.
        const CString letter = FromQString(typed);
        if (!letter.IsEmpty()) CharToItem(letter[0]);
        event->accept();  // rows have no texts of their own to search
        return;
    }
    QListWidget::keyPressEvent(event);
}

void CPTreeList::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        OnRButtonDown(event->position().toPoint());
        event->accept();
        return;
    }
    HideCurrentTitleTip();
    // Qt selects the row first; the expander is tested afterwards, so clicking it also selects its
    // node.
    QListWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !m_expanders) return;
    const QPoint point = event->position().toPoint();
    const QModelIndex index = indexAt(point);
    if (!index.isValid()) return;
    const int row = index.row();
    const CNodeInfo* node = TreeRowNode(item(row));
    if (!node) return;
    const QRect r = visualRect(index);
    const int mid = (r.top() + r.bottom() + 1) / 2;
    const int s = node->IsShifted() ? kShift : 0;
    // Both corner points belong to the rectangle, so it is 9 by 9 pixels. With an indent of 20, an
    // unshifted node of level 2 reacts from x 33 to 41 and from 4 pixels above the middle to 4
    // below.
    const QRect hit(QPoint(s + node->level * m_indent - 7, mid - 4),
                    QPoint(node->level * m_indent + s + 2 - 1, mid + 5 - 1));
    if (!hit.contains(point)) return;
    if (node->expanded)
        CollapseAt(row);
    else
        ExpandAt(row);
}

// A document is reported to the owner, while other kinds are opened or closed in place.
void CPTreeList::mouseDoubleClickEvent(QMouseEvent* event) {
    const int row = GetCurSel();
    if (row >= 0 && event->button() == Qt::LeftButton) {
        CNodeInfo* node = TreeRowNode(item(row));
        if (node && node->kind == kNodeDocument) {
            if (auto* owner = dynamic_cast<CPTreeListOwner*>(parentWidget())) {
                QPointer<QWidget> ownerWidget = parentWidget();
                QPointer<CPTreeList> self = this;
                // The call is queued, so the owner acts after this event has been handled and may
                // even close the window. By then either widget can be gone; the owner pointer is
                // the parent widget itself, so ownerWidget vouches for it.
                QMetaObject::invokeMethod(
                    this,
                    [owner, ownerWidget, self, row] {
                        if (ownerWidget && self) owner->OnTreeOpenDocument(self, row);
                    },
                    Qt::QueuedConnection);
            }
        } else if (node) {
            ToggleNode(node, row);
        }
    }
    QListWidget::mouseDoubleClickEvent(event);
}

void CPTreeList::OnRButtonDown(const QPoint& point) {
    // The menu is fetched first and AddContextMenuItems runs before its contents are checked; a
    // menu that is still empty then is not opened.
    CRButtonMenu* menu = GetRButtonMenu(this, point.x(), point.y());
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    AddContextMenuItems(0, 0);
    if (menu && menu->HasItems()) menu->Track();
}

void CPTreeList::contextMenuEvent(QContextMenuEvent* event) {
    // A right click has already opened the menu in mousePressEvent, so only the keyboard request
    // is answered here; otherwise the menu would come twice.
    if (event->reason() == QContextMenuEvent::Keyboard) OnRButtonDown(QPoint(1, 1));
    event->accept();
}

void CPTreeList::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    // Each wheel event moves by one single step, however large its delta is. With ScrollPerItem
    // set, that is one row.
    verticalScrollBar()->triggerAction(delta <= 0 ? QAbstractSlider::SliderSingleStepAdd
                                                  : QAbstractSlider::SliderSingleStepSub);
    event->accept();
}
