/*
 * Makes, positions and drives the column header of a list, and answers which cell lies under a
 * point. The three ways to create a header build it with MakeHeader, give it a window, then hand
 * it to AdoptHeader, which replaces the former one; two of them then move the list below it.
 * Column, sort and layout calls pass on to that header and do nothing, or return a neutral value,
 * while there is none. HitTestCell combines the list's rows with the header's column rectangles,
 * and TrackTitleTip feeds its result to the tip. Search positions are independent of the header
 * and need BeginSearch before EndSearch.
 */
#include "uiframework/list/BaseList.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QWidget>

#include "foundation/env/Message.h"
#include "uiframework/controls/PCtrl.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/desktop/UpdatesOff.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/list/ListHeader.h"
#include "uiframework/list/ListSort.h"
#include "uiframework/text/Clipboard.h"

namespace {

// The list overlaps the header's bottom by this much (its frame covers the
// header's unpainted bottom), by nothing under a flat header.
int HeaderOverlap(unsigned style) { return (style & LHS_FLAT) ? 0 : 2; }

}  // namespace

// The QPointer is null if the header has already been destroyed elsewhere, for instance with its
// parent window; the delete then does nothing.
CPBaseList::~CPBaseList() {
    delete m_header.data();
    m_titleTip.ForgetCurrent();
}

// ---------------------------------------------------------------------------
// Search positions

void CPBaseList::BeginSearch() {
    // One saved number serves both kinds of list: the selection with single selection, the caret
    // otherwise. EndSearch reads it back by the same flag, so m_singleSelection must not change in
    // between.
    m_savedTop = GetTopIndex();
    m_savedSelection = m_singleSelection ? GetCurSel() : GetCaretIndex();
}

void CPBaseList::EndSearch() {
    SetTopIndex(m_savedTop);
    if (m_singleSelection) {
        SetCurSel(m_savedSelection);
    } else {
        SetCaretIndex(m_savedSelection, true);
    }
}

// The search itself only needs an item count and a way to fetch text, so FindListMatch gets
// GetColumnText as a callback. Both failure codes are negative; a caller that has to tell a
// cleared selection from a miss must compare the values, not just the sign.
int CPBaseList::TypeAheadSearch(int column, const CString& text, int count) {
    if (text.IsEmpty()) {
        if (!m_singleSelection) return kSearchNotFound;
        SetCurSel(-1);
        return kSearchCleared;
    }
    const int start = m_singleSelection ? GetCurSel() : GetCaretIndex();
    const int found = FindListMatch(count, start, text, [this, column](int item) { return GetColumnText(item, column); });
    if (found < 0) {
        MessageBeep();
        return kSearchNotFound;
    }
    if (m_singleSelection) {
        SetCurSel(found);
    } else {
        SetCaretIndex(found, true);
    }
    return found;
}

// Takes the top item's height for all rows and drops a partial row: a client height of 100 with
// rows of 16 gives 6. An empty list gives 0 through the failing GetItemRect, and the height test
// prevents a division by zero.
int CPBaseList::GetVisibleItemCount() const {
    QRect item;
    if (GetItemRect(GetTopIndex(), item) == -1 || item.height() == 0) return 0;
    return GetClientRect().height() / item.height();
}

void CPBaseList::PrepareListStyle() {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(GetWnd())) area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Invalidate(true);
}

QWidget* CPBaseList::GetClientWidget() const {
    QWidget* wnd = GetWnd();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(wnd)) return area->viewport();
    return wnd;
}

// ---------------------------------------------------------------------------
// The header

unsigned CPBaseList::SetHeaderStyle(unsigned flags) {
    // Only the low five bits are inherited: former 0x22 with new flags 0x40 stores 0x42, so 0x20
    // leaves m_headerStyle. An existing header keeps it, as AddStyleFlags only adds.
    const unsigned former = m_headerStyle;
    if ((flags & 0x1F) == 0) {
        flags |= former & 0x1F;
        if ((flags & 0x1F) == 0) flags |= 1;
    }
    m_headerStyle = flags;
    if (m_header) m_header->AddStyleFlags(flags);
    Invalidate(true);
    return former;
}

// The header has no window yet and belongs to the caller, who must pass it to AdoptHeader or
// delete it. The menu setting is applied in AdoptHeader.
CPListHeader* CPBaseList::MakeHeader(ListColumnSpan description) {
    auto* header = new CPListHeader(description);
    header->SetStyleFlags(m_headerStyle);
    header->SetList(this);
    header->SetBoldTitles(m_boldHeader);
    return header;
}

// Takes ownership; header must not be null. Adopting the present header again is allowed, which is
// why the delete compares the pointers first.
void CPBaseList::AdoptHeader(CPListHeader* header) {
    if (m_header && m_header != header) delete m_header.data();
    m_header = header;
    if (!AllowsHeaderMenu()) header->SetMenuOff(true);
}

// QRect's bottom() is the last row inside, hence the added ones. With a header at y 10, 20 high,
// and an overlap of 2, the list's top becomes 28. A list that covered 10 to 109 then keeps its
// bottom and is 82 high with keepBottom; without it, it stays 100 high and ends at 127.
void CPBaseList::PlaceBelowHeader(bool keepBottom) {
    QWidget* list = GetWnd();
    if (!m_header || !list) return;
    const QRect g = list->geometry();
    const int top = m_header->geometry().bottom() + 1 - HeaderOverlap(m_headerStyle);
    const int bottom = keepBottom ? g.bottom() : g.bottom() + (top - g.top());
    list->setGeometry(g.left(), top, g.width(), std::max(0, bottom - top + 1));
    // Beneath the header: the header's unpainted bottom shows the list's frame.
    list->stackUnder(m_header);
}

// PrepareListStyle runs before the checks, so the scroll bar policy is set even when no header can
// be made.
bool CPBaseList::CreateHeader(int placeholderId, ListColumnSpan description) {
    QWidget* list = GetWnd();
    QWidget* parent = list ? list->parentWidget() : nullptr;
    PrepareListStyle();
    if (!parent || description.empty() || description.front().alignment == kEndOfColumns) return false;
    QWidget* placeholder = FindChildCtrl(parent, placeholderId);
    if (!placeholder) return false;

    CPListHeader* header = MakeHeader(description);
    const QRect listRect = list->geometry();
    // The placeholder is first brought to the list's left edge and width and the header's height,
    // as the header takes its place from it. Its y stays and decides where the list will start.
    placeholder->setGeometry(listRect.left(), placeholder->y(), listRect.width(), header->GetHeaderHeight());
    if (!header->TakeOverPlaceholder(placeholderId, parent)) {
        delete header;
        return false;
    }
    AdoptHeader(header);
    PlaceBelowHeader(true);
    // A dialog that has already set up its layout does so again, because the list and the
    // placeholder have just changed their geometry.
    if (auto* dialog = dynamic_cast<CPDialog*>(parent); dialog && dialog->IsLayoutInitialised()) dialog->InitLayout(true);
    return true;
}

// The returned header is not yet adopted: until the caller does that, m_header still points to the
// former one.
CPListHeader* CPBaseList::CreateHeaderAtListTop(ListColumnSpan description) {
    QWidget* list = GetWnd();
    QWidget* parent = list ? list->parentWidget() : nullptr;
    PrepareListStyle();
    if (!parent) return nullptr;
    CPListHeader* header = MakeHeader(description);
    const QRect listRect = list->geometry();
    const QRect rect(listRect.left(), listRect.top(), listRect.width(), header->GetHeaderHeight());
    if (!header->Create(rect, parent, FirstFreeCtrlId(parent))) {
        delete header;
        return nullptr;
    }
    return header;
}

bool CPBaseList::CreateHeaderOver(const CString& titles, ListColumnSpan description) {
    CPListHeader* header = CreateHeaderAtListTop(description);
    if (!header) return false;
    header->SetColumnTitles(titles);
    // Header and list are siblings that overlap here, so the header has to be on top to be seen.
    header->raise();
    AdoptHeader(header);
    return true;
}

bool CPBaseList::CreateHeaderAbove(ListColumnSpan description) {
    CPListHeader* header = CreateHeaderAtListTop(description);
    if (!header) return false;
    CString titles;
    // A column without a title still adds its tab, so later titles stay with their columns: "A",
    // none, "B" gives "A\t\tB". The address comparison finds the first entry, which gets no
    // leading tab.
    for (const ListColumnDesc& entry : description) {
        if (entry.alignment == kEndOfColumns) break;
        if (&entry != &description.front()) titles += '\t';
        titles += entry.title ? entry.title : "";
    }
    header->SetColumnTitles(titles);
    AdoptHeader(header);
    PlaceBelowHeader(true);
    return true;
}

bool CPBaseList::DeleteColumn(int column) { return m_header && m_header->DeleteColumn(column); }

int CPBaseList::AddColumn(const CString& title, int alignment, bool resizable, bool sortable, int widthShare) {
    return m_header ? m_header->InsertColumn(title, alignment, resizable, sortable, widthShare, CRect()) : -1;
}

void CPBaseList::SetColumns(ListColumnSpan description) {
    if (!m_header) return;
    // Removing the columns first makes sure that none of the old ones outlives an empty
    // description.
    m_header->GetColumns().RemoveAllColumns();
    m_header->BuildColumns(description);
    m_header->ResizeColumns(-1);
    m_header->update();
    Invalidate(true);
}

void CPBaseList::SetColumns(const CString& titles, ListColumnSpan description) {
    if (!m_header) return;
    // The columns must exist before the titles are set, since titles are handed out by column
    // index; they replace those of the description.
    SetColumns(description);
    m_header->SetColumnTitles(titles);
}

void CPBaseList::RelayoutColumns() {
    if (m_header) m_header->ResizeColumns(-1);
}

void CPBaseList::SetColumnTitles(const CString& titles) {
    if (!m_header) return;
    m_header->SetColumnTitles(titles);
    m_header->update();
}

void CPBaseList::SetColumnLayout(const CString& layout) {
    if (m_header) m_header->SetColumnLayout(layout);
}

CString CPBaseList::GetColumnLayout() const { return m_header ? m_header->GetColumnLayout() : CString(); }

int CPBaseList::GetSortColumn() const { return m_header ? m_header->GetSortColumn() : -1; }

void CPBaseList::GetSortColumn(int& column, bool& descending) const {
    column = GetSortColumn();
    const CPColumn* c = m_header ? m_header->GetColumns().GetColumn(column) : nullptr;
    descending = c && c->GetSortMark() == kSortDescending;
}

void CPBaseList::SetSortColumn(int column, bool descending) {
    if (m_header) m_header->SetSortColumn(column, descending);
}

void CPBaseList::RepositionHeader() {
    QWidget* list = GetWnd();
    if (!m_header || !list) return;
    const QRect h = m_header->geometry();
    m_header->setGeometry(list->x(), h.y(), list->width(), h.height());
}

void CPBaseList::Resort() {
    if (!m_header) return;
    {
        // The inner block ends the guard before Invalidate, so that the sorted list is repainted
        // once with updates on again.
        const CUpdatesOff frozen(GetWnd());
        int column;
        bool descending;
        GetSortColumn(column, descending);
        SortByColumn(column, descending);
    }
    Invalidate(true);
}

// ---------------------------------------------------------------------------
// Cells and the title tip

int CPBaseList::HitTestCell(const QPoint& point, CRect& rect, int& column, int& alignCode) const {
    // Finds the row first, then the column within it. Only fully visible rows are tried, as
    // GetVisibleItemCount leaves out a partial last one. The output parameters are written only on
    // a hit.
    if (!m_header) return -1;
    const QRect client = GetClientRect();
    if (point.x() >= client.right() + 1) return -1;
    const int top = GetTopIndex();
    const int last = top + GetVisibleItemCount() - 1;
    for (int item = top; item <= last; ++item) {
        QRect itemRect;
        if (GetItemRect(item, itemRect) == -1 || !itemRect.contains(point)) continue;
        const CListHeaderColumns& columns = m_header->GetColumns();
        for (int c = 0; c < columns.GetColumnCount(); ++c) {
            const CPColumn& col = *columns.GetColumn(c);
            // Cells lie 3 pixels left of their header columns: a column from 100 to 180 covers x
            // 97 to 176 in the list. With the next column starting at 181, x 177 is the gap and
            // belongs to no cell.
            const int left = col.GetRect().left - 3;
            const int right = col.GetRect().right - 3;
            if (point.x() < left || point.x() >= right) continue;
            // The cell is cut at the client's right edge. CRect excludes its right and bottom
            // edges while QRect includes them, hence the added ones.
            rect = CRect(left, itemRect.top(), std::min(right, client.right() + 1), itemRect.bottom() + 1);
            column = c;
            alignCode = col.GetAlignment() == kColumnAlignLeft ? 3 : col.GetAlignment() == kColumnAlignRight ? -1 : 0;
            return item;
        }
        // The row was found but the point is in a gap or beside the columns, so the remaining rows
        // need no look.
        return -1;
    }
    return -1;
}

void CPBaseList::TrackTitleTip(const QPoint& point) {
    if (!m_header) return;
    // The tip is created on the first move, on the widget whose coordinates point and rect use.
    if (!m_titleTip.IsCreated()) m_titleTip.Create(GetClientWidget());
    CRect rect;
    int column = -1;
    int alignCode = 0;
    const int item = HitTestCell(point, rect, column, alignCode);
    // A point outside the cells leaves the tip as it is.
    if (item < 0) return;
    m_titleTip.Show(GetColumnText(item, column), alignCode, false, rect);
}
