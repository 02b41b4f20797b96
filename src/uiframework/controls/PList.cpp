/*
 * Keeps a Qt list view and a separate entry model in step, and turns user input into notices for
 * the owning dialog. A change in m_model comes back through the observer methods, which drive the
 * Qt item model and then put selection and scroll position into the view. User input takes the
 * other way: the view changes its selection, TakeViewSelection copies it into m_model, and
 * WithSelectionNotice compares before and after to decide on LBN_SELCHANGE. m_syncing stops the
 * first path from starting the second. The delegate paints from m_model and the header's column
 * edges, not from the view's own state.
 */
#include "uiframework/controls/PList.h"

#include <algorithm>
#include <cstdlib>

#include <QAbstractListModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "foundation/format/ResString.h"
#include "foundation/format/TextUtil.h"
#include "uiframework/controls/ItemLists.h"
#include "uiframework/desktop/UpdatesOff.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/list/ListHeader.h"
#include "uiframework/list/ListSort.h"
#include "uiframework/list/TitleTip.h"
#include "uiframework/text/QtText.h"

namespace {

// The grey of the lines between columns.
const QColor kGridLineColor(192, 192, 192);

// The offset from the header's columns to the list's cells (the header
// starts 2 pixels in, the list's client area inside its frame).
constexpr int kHeaderToListOffset = 3;

// Values other than 1 and 2 go left, so the 0 used for a list without a header, or for a missing
// column, draws left-aligned.
Qt::Alignment ToQtAlignment(int alignment) {
    switch (alignment) {
        case 1: return Qt::AlignHCenter;
        case 2: return Qt::AlignRight;
        default: return Qt::AlignLeft;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// The Qt model over the list's entries

class CListBoxItemModel : public QAbstractListModel {
public:
    // Keeps a reference, not a copy: rows and texts are read from the list's own entries at the
    // moment Qt asks. The Begin and End calls must therefore bracket a change of those entries.
    CListBoxItemModel(const CListBoxModel& entries, QObject* parent) : QAbstractListModel(parent), m_entries(entries) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        // A valid parent means Qt asks for the children of an entry, and a flat list has none.
        return parent.isValid() ? 0 : m_entries.GetCount();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= m_entries.GetCount()) return {};
        // The whole entry, tabs included. The delegate doesn't draw from this; Qt's own type-ahead
        // search in the view matches against it.
        if (role == Qt::DisplayRole) return ToQString(m_entries.GetText(index.row()));
        return {};
    }

    // Qt keeps these calls protected in the model's base class; the wrappers let CPList make them
    // when its observer methods are called.
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void BeginInsert(int row) { beginInsertRows(QModelIndex(), row, row); }
    void EndInsert() { endInsertRows(); }
    void BeginRemove(int row) { beginRemoveRows(QModelIndex(), row, row); }
    void EndRemove() { endRemoveRows(); }

private:
    const CListBoxModel& m_entries;
};

// Draws an entry column by column as the list has it.
class CListBoxDelegate : public QStyledItemDelegate {
public:
    explicit CListBoxDelegate(CPList& list) : QStyledItemDelegate(&list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // The view is set to uniform item sizes, so this must not depend on the entry.
        return QSize(m_list.viewport()->width(), m_list.GetEntryHeight());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int entry = index.row();
        const CListBoxModel& model = m_list.m_model;
        // Taken from m_model and not from option.state, so the drawn highlight follows the model
        // even where the view's selection differs.
        const bool selected = model.GetSel(entry);
        ListEntryColorQuery q = SystemListEntryColors();
        q.selected = selected;
        // Counted from 0: entries 1, 3, 5 are the odd ones.
        q.odd = entry % 2 == 1;
        q.grayed = !m_list.isEnabled();
        q.listHasFocus = m_list.hasFocus();
        q.keepsHighlight = m_list.KeepsHighlight();
        q.alternateShading = m_list.m_alternateShading;
        const ListEntryColors colors = ChooseListEntryColors(q);

        painter->save();
        const QRect rect = option.rect;
        painter->fillRect(rect, ToQColor(colors.back));
        painter->setPen(ToQColor(colors.text));
        CPDialog* dialog = DialogOf(&m_list);
        const CPListHeader* header = m_list.GetHeader();
        // A header with no columns still gives one pass, so the entry's first column is drawn over
        // the full width.
        const int columns = header ? std::max(1, header->GetColumnCount()) : 1;
        for (int c = 0; c < columns; ++c) {
            int left = rect.left();
            // QRect::right() is the last pixel inside, so one is added for an edge just outside: a
            // rect from 0 with width 200 has right() 199 and gives 200 here.
            int right = rect.right() + 1;
            int alignment = 0;
            // The result may be ignored: on failure GetColumnEdges leaves the three values alone,
            // and the full-width defaults set above stay.
            if (header) m_list.GetColumnEdges(c, left, right, alignment);
            const CRect cell = GetListCellRect(left, right, alignment, rect.top(), rect.height());
            const QRect cellRect(cell.left, cell.top, cell.Width(), cell.Height());
            const CString text = m_list.GetColumnText(entry, c);
            // The dialog is asked first; when it answers true it has drawn the cell and the list's
            // own drawing is left out. Without a dialog the list draws.
            if (!dialog || !dialog->OnListDrawCell(m_list.GetCtrlId(), *painter, entry, c, text, cellRect,
                                                   m_list.GetCellFormat(c), selected)) {
                m_list.DrawCellText(*painter, entry, c, cellRect);
            }
            if (header && (header->GetStyleFlags() & LHS_GRIDLINES) && c < columns - 1) {
                // The grey pen must not stay behind, as the next cell's text is drawn in the pen
                // set before the loop.
                painter->save();
                painter->setPen(kGridLineColor);
                painter->drawLine(right - 2, rect.top(), right - 2, rect.bottom());
                painter->restore();
            }
        }
        painter->restore();
        // Only the current entry gets the dotted frame. It comes after the cells so that their
        // backgrounds and texts don't cover it.
        if ((option.state & QStyle::State_HasFocus) && m_list.hasFocus()) {
            QPen pen(ToQColor(colors.text));
            pen.setDashPattern({1, 1});
            painter->save();
            painter->setPen(pen);
            // A one-pixel pen draws the right and bottom sides one pixel outside the given rect;
            // taking one off keeps the frame within the entry.
            painter->drawRect(rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
    }

private:
    CPList& m_list;
};

// ---------------------------------------------------------------------------
// Construction and attaching

CPList::CPList(QWidget* parent) : QListView(parent) {
    SetUp();
    // Without a parent the list counts as having no window, so GetCurSel and SetCurSel work on the
    // remembered index until Attach succeeds.
    m_hasWindow = parent != nullptr;
}

CPList::CPList(QWidget* existing, AttachExisting) : QListView(nullptr) {
    SetUp();
    // Set before Attach, which hands the flag on to SubclassCtrl.
    m_deleteWithWindow = true;
    // With no existing control, or one outside a dialog, the list is built but stays unattached.
    if (CPDialog* dialog = existing ? DialogOf(existing) : nullptr) Attach(dialog, GetCtrlIdOf(existing));
}

// The observer is this object; it is taken off before the members and the widget base are torn
// down, so the model can't call into a half-destroyed list.
CPList::~CPList() { m_model.SetObserver(nullptr); }

void CPList::SetUp() {
    m_itemModel = new CListBoxItemModel(m_model, this);
    m_model.SetObserver(this);
    // Must come before the connections below: setModel gives the view a new selection model, and
    // connections to an earlier one would not see its changes.
    setModel(m_itemModel);
    setItemDelegate(new CListBoxDelegate(*this));
    setUniformItemSizes(true);
    // Scrolling by entry makes the scroll bar's value an entry index, which is why it can be
    // handed to TakeTopIndex and set from GetTopIndex unchanged.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // GetCellFormat reads this policy, so turning the bar on also changes how the cells are
    // formatted.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMouseTracking(true);
    // Without tracking, Qt reports moves only while a button is down, and the title tip needs the
    // moves without one.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { TakeViewSelection(); });
    // The caret can move while the selection stays the same, so selectionChanged alone would miss
    // it.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { TakeViewSelection(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // While m_syncing is set the value came from the model, or is a cut form of it, and must
        // not be written back.
        if (!m_syncing) m_model.TakeTopIndex(value);
    });
    // A top entry set before the list had its size (a dialog scrolling its
    // list while it opens) was cut to the range of the empty view: once the
    // view knows its range, it scrolls there.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        if (!m_syncing && verticalScrollBar()->value() != m_model.GetTopIndex()) ShowModelTop();
    });
}

bool CPList::Attach(CPDialog* dialog, int id, unsigned kindFlags) {
    if (!dialog) return false;
    QWidget* item = dialog->GetDlgItem(id);
    // When the list is already the dialog's control under this id there is nothing to take over;
    // only the owner, header and state below are set.
    if (item != this) {
        // The selection mode is taken from any kind of item view, while sorting and entries can be
        // read from a QListWidget only.
        if (auto* old = qobject_cast<QAbstractItemView*>(item)) setSelectionMode(old->selectionMode());
        if (auto* old = qobject_cast<QListWidget*>(item)) {
            m_model.SetSorted(old->isSortingEnabled());
            // Entries the dialog put into its list stay.
            for (int i = 0; i < old->count(); ++i) m_model.InsertString(-1, FromQString(old->item(i)->text()));
        }
        // Comes after the old list has been read, since this call puts the new list in its place.
        // On failure the owner and m_hasWindow are not set.
        if (!dialog->SubclassCtrl(id, this, m_deleteWithWindow)) return false;
    }
    SetOwner(dialog, id);
    // From here the selection is read from the model, so the values remembered for a windowless
    // list are cleared with it.
    m_hasWindow = true;
    m_rememberedSel = -1;
    m_rememberedText.Empty();
    SetHeaderStyle(kindFlags);
    // Read after the old list's mode was copied; the model has to follow the same mode as the
    // view.
    m_singleSelection = selectionMode() == QAbstractItemView::SingleSelection;
    m_model.SetSingleSelection(m_singleSelection);
    Invalidate(true);
    return true;
}

// ---------------------------------------------------------------------------
// The model and the view

void CPList::OnBeginReset() { m_itemModel->BeginReset(); }

// Qt drops the view's selection and current entry on a reset, so both are put back from the model,
// and the scroll position with them.
void CPList::OnEndReset() {
    m_itemModel->EndReset();
    ShowModelSelection();
    ShowModelTop();
}

// Qt wants the begin call before the rows change and the end call after it, so these forwarders
// work only as pairs around one change.
void CPList::OnBeginInsert(int index) { m_itemModel->BeginInsert(index); }
void CPList::OnEndInsert() { m_itemModel->EndInsert(); }
void CPList::OnBeginRemove(int index) { m_itemModel->BeginRemove(index); }

// When the current row is removed Qt picks a new one itself; showing the model's selection again
// puts the model's choice in its place.
void CPList::OnEndRemove() {
    m_itemModel->EndRemove();
    ShowModelSelection();
}

void CPList::OnSelectionChanged() { ShowModelSelection(); }
void CPList::OnTopIndexChanged() { ShowModelTop(); }

void CPList::ShowModelSelection() {
    // The earlier value is kept and restored, not just set to false, so a call made while another
    // sync is running doesn't end that one's protection.
    const bool former = m_syncing;
    m_syncing = true;
    QItemSelection selection;
    for (const int i : m_model.GetSelectedItems()) {
        const QModelIndex index = m_itemModel->index(i);
        selection.select(index, index);
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    const int caret = m_model.GetCaretIndex();
    // NoUpdate moves the caret without touching the selection just set. A caret below 0 becomes an
    // invalid index, which leaves the view without a current entry.
    selectionModel()->setCurrentIndex(caret >= 0 ? m_itemModel->index(caret) : QModelIndex(), QItemSelectionModel::NoUpdate);
    m_syncing = former;
    // The delegate paints selection from the model, so a repaint is needed even where Qt saw no
    // change of its own.
    viewport()->update();
}

void CPList::ShowModelTop() {
    const bool former = m_syncing;
    m_syncing = true;
    // The scroll bar cuts the value to its range. With a top entry of 40 and a range still 0 to 0
    // the bar stays at 0, but the model keeps 40; when the range grows, the rangeChanged handler
    // sees 0 against 40 and calls this again.
    verticalScrollBar()->setValue(m_model.GetTopIndex());
    m_syncing = former;
}

void CPList::TakeViewSelection() {
    if (m_syncing) return;
    std::vector<int> selected;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) selected.push_back(index.row());
    // Qt returns selected indexes in no fixed order. Entry 5 picked before entry 2 is handed on as
    // 2, 5.
    std::sort(selected.begin(), selected.end());
    const QModelIndex current = selectionModel()->currentIndex();
    m_model.TakeSelection(selected, current.isValid() ? current.row() : -1);
}

// ---------------------------------------------------------------------------
// Entries

int CPList::AddString(const CString& text) { return m_model.AddString(text); }
int CPList::InsertString(int index, const CString& text) { return m_model.InsertString(index, text); }
int CPList::DeleteString(int index) { return m_model.DeleteString(index); }

void CPList::AddStrings(const CString& text, bool sorted) {
    for (const CString& entry : SplitItemFields(text)) {
        if (sorted) {
            m_model.AddString(entry);
        } else {
            m_model.InsertString(-1, entry);
        }
    }
}

void CPList::AddStrings(unsigned stringId, bool sorted) { AddStrings(LoadResString(stringId), sorted); }

void CPList::AddKeyedStrings(const CString& text) {
    for (const KeyedItem& item : SplitKeyedFields(text)) {
        // Fields go to the end in their given order, even in a sorting list. Only an empty visible
        // text keeps a field out, an empty key doesn't.
        if (!item.text.IsEmpty()) InsertStringWithText(-1, item.text, item.key);
    }
}

void CPList::AddKeyedStrings(unsigned stringId) { AddKeyedStrings(LoadResString(stringId)); }

int CPList::InsertStringWithText(int index, const CString& text, const CString& itemText) {
    const int at = m_model.InsertString(index, text);
    if (at >= 0) m_model.SetItemText(at, itemText);
    return at;
}

int CPList::AddStringWithText(const CString& text, const CString& itemText) {
    const int at = m_model.AddString(text);
    // A sorting list decides the place itself, so the item text goes to the index that came back;
    // a negative one means nothing was added.
    if (at >= 0) m_model.SetItemText(at, itemText);
    return at;
}

int CPList::InsertStringWithInt(int index, const CString& text, int itemInt) {
    // Numbers are kept as decimal text: 42 is stored as "42", which SelectItemInt compares as text
    // and GetSelItemInt reads back with atoi.
    return InsertStringWithText(index, text, FormatText("%d", itemInt));
}

int CPList::AddStringWithInt(const CString& text, int itemInt) { return AddStringWithText(text, FormatText("%d", itemInt)); }

CString CPList::GetEntryText(int index) const { return m_model.GetText(index); }

// Goes through the virtual GetEntryText, so a derived list that overrides it also changes what the
// columns show.
CString CPList::GetColumnText(int item, int column) const { return GetListColumnText(GetEntryText(item), column); }

// An entry without an item text and one with an empty item text look the same here; SelectItemText
// does tell them apart.
CString CPList::GetItemText(int index) const { return m_model.GetItemText(index).value_or(CString()); }

int CPList::GetSelItemText(CString& itemText) const {
    const int sel = GetCurSel();
    itemText = GetItemText(sel);
    return sel;
}

int CPList::GetSelItemInt(int& itemInt) const {
    CString text;
    const int sel = GetSelItemText(text);
    // atoi gives 0 for an empty or non-numeric text, so a 0 doesn't prove that an entry is
    // selected; the returned index does.
    itemInt = std::atoi(text.c_str());
    return sel;
}

CString CPList::GetSelText() const {
    if (!m_hasWindow) return m_rememberedText;
    const int sel = GetCurSel();
    return sel >= 0 ? GetEntryText(sel) : CString();
}

bool CPList::SelectItemText(const CString& itemText) {
    for (int i = 0; i < m_model.GetCount(); ++i) {
        const std::optional<CString> key = m_model.GetItemText(i);
        // Entries without an item text are passed over, so searching for an empty text finds only
        // an entry that was given an empty one.
        if (key && key->CompareNoCase(itemText.c_str()) == 0) {
            SetCurSel(i);
            return true;
        }
    }
    // A miss clears the selection, unlike SelectString, which leaves it as it was.
    SetCurSel(-1);
    return false;
}

bool CPList::SelectItemInt(int itemInt) { return SelectItemText(FormatText("%d", itemInt)); }

int CPList::SelectString(const CString& text) {
    for (int i = 0; i < m_model.GetCount(); ++i) {
        // Compares the whole entry with its tabs; the text of the first column alone doesn't match
        // an entry with several columns.
        if (m_model.GetText(i).CompareNoCase(text.c_str()) == 0) {
            SetCurSel(i);
            return i;
        }
    }
    return -1;
}

void CPList::FreeItemText(int index) { m_model.FreeItemText(index); }
void CPList::FreeItemTexts() { m_model.FreeItemTexts(); }

void CPList::ResetContent() {
    // Item texts are released while their entries still exist; afterwards there is no index to
    // reach them by.
    m_model.FreeItemTexts();
    m_model.ResetContent();
}

// ---------------------------------------------------------------------------
// Selection and positions

int CPList::GetCurSel() const { return m_hasWindow ? m_model.GetCurSel() : m_rememberedSel; }

void CPList::SetCurSel(int item) {
    if (!m_hasWindow) {
        // Without a window there is no range check and no scrolling; the index is stored as given
        // and GetCurSel returns it.
        m_rememberedSel = item;
        return;
    }
    // No LBN_SELCHANGE is sent from here; code that wants the dialog to hear of the change calls
    // NotifyParent itself.
    m_model.SetCurSel(item);
    if (item >= 0 && item < m_model.GetCount()) scrollTo(m_itemModel->index(item));
}

void CPList::SetCaretIndex(int item, bool scroll) {
    m_model.SetCaretIndex(item);
    if (scroll && item >= 0 && item < m_model.GetCount()) scrollTo(m_itemModel->index(item));
}

int CPList::GetItemRect(int item, QRect& rect) const {
    // Returns 0 for success and -1 for failure. For an index out of range the caller's rect is
    // left untouched.
    if (item < 0 || item >= m_model.GetCount()) return -1;
    rect = visualRect(m_itemModel->index(item));
    return rect.isValid() ? 0 : -1;
}

void CPList::Invalidate(bool) { viewport()->update(); }

QRect CPList::GetClientRect() const { return viewport()->rect(); }

void CPList::SetFocus() { setFocus(Qt::OtherFocusReason); }

// A height of -1 means not measured yet. The font has to be set before the first call, because a
// later one no longer changes the height of the entries.
int CPList::GetEntryHeight() const {
    // Measured once: the height of a line of the list's font.
    if (m_entryHeight < 0) m_entryHeight = QFontMetrics(font()).height();
    return m_entryHeight;
}

// ---------------------------------------------------------------------------
// Search and sort

bool CPList::KeyEquals(int, const CString* a, const CString* b) const {
    if (!a || !b) return !a && !b;
    return a->CompareNoCase(b->c_str()) == 0;
}

int CPList::CompareKeys(int, const CString* a, const CString* b) const {
    // With one key absent the difference gives the order: a absent and b present is 0 - 1 = -1, so
    // a comes first; both absent gives 0.
    if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
    return CompareListKeys(*a, *b);
}

void CPList::SearchText(int column, const CString& text) {
    int found = -1;
    const ListSearchResult result = SearchListBox(m_model, column, text, &found, [this, column](const CString& a, const CString& b) {
        // The comparison goes through the virtual KeyEquals with the column, so a derived list can
        // decide per column what counts as a match.
        return KeyEquals(column, &a, &b);
    });
    if (result == ListSearchResult::kIgnored || result == ListSearchResult::kNotFound) return;
    if (found >= 0) scrollTo(m_itemModel->index(found));
    // Sent for any result that passed the check above, without comparing old and new selection.
    NotifyParent(LBN_SELCHANGE);
}

void CPList::SortByColumn(int column, bool descending, bool quiet) {
    CPListHeader* header = GetHeader();
    const CPColumn* c = header ? header->GetColumn(column) : nullptr;
    if (!c || !c->IsSortable()) return;
    header->SetSortColumn(column, descending);
    bool moved = false;
    {
        // Lives only to the end of this block, so it is gone before the repaint and before the
        // dialog's handler runs.
        const CUpdatesOff frozen(this);
        moved = SortListBox(m_model, column, descending, [this, column](const CString& a, const CString& b) {
            return CompareKeys(column, &a, &b);
        });
    }
    viewport()->update();
    if (moved && !quiet) NotifyParent(LBN_SELCHANGE);
}

void CPList::SortByHeaderColumn(int column) {
    const CPListHeader* header = GetHeader();
    // A missing header or column gives null and asks for ascending; SortByColumn makes its own
    // check and returns without sorting.
    const CPColumn* c = header ? header->GetColumns().GetColumn(column) : nullptr;
    SortByColumn(column, c && c->GetSortMark() == kSortAscending, false);
}

void CPList::SetSortMark(int column, bool descending) {
    CPListHeader* header = GetHeader();
    const CPColumn* c = header ? header->GetColumn(column) : nullptr;
    if (c && c->IsSortable()) header->SetSortColumn(column, descending);
}

void CPList::ListReset(bool notify, const CString& layout) {
    if (CPListHeader* header = GetHeader()) header->SetColumnLayout(layout);
    if (!m_model.IsSingleSelection()) m_model.SetSel(-1, false);
    // Goes straight to the model and not through CPList::SetCurSel, so m_hasWindow isn't asked and
    // no scrollTo follows.
    m_model.SetCurSel(0);
    if (notify) NotifyParent(LBN_SELCHANGE);
    // The dialog's call comes after the notice, and also when notify is false.
    if (CPDialog* dialog = DialogOf(this)) dialog->OnListReset(GetCtrlId());
}

// ---------------------------------------------------------------------------
// Looks

COLORREF CPList::GetSelBkColor() const {
    // The odd and grayed fields keep their starting values, so the answer is for a selected entry
    // as such and not for a certain row or a disabled list.
    ListEntryColorQuery q = SystemListEntryColors();
    q.selected = true;
    q.listHasFocus = hasFocus();
    q.keepsHighlight = KeepsHighlight();
    return ChooseListEntryColors(q).back;
}

COLORREF CPList::GetSelTextColor() const {
    ListEntryColorQuery q = SystemListEntryColors();
    q.selected = true;
    q.listHasFocus = hasFocus();
    q.keepsHighlight = KeepsHighlight();
    return ChooseListEntryColors(q).text;
}

void CPList::SetAlternateShading(bool on) {
    m_alternateShading = on;
    viewport()->update();
}

bool CPList::GetColumnEdges(int column, int& left, int& right, int& alignment) const {
    const CPListHeader* header = GetHeader();
    const CPColumn* c = header ? header->GetColumns().GetColumn(column) : nullptr;
    // The three values are written only on success; CListBoxDelegate::paint relies on this to keep
    // its defaults.
    if (!c) return false;
    // Header edges 103 and 203 become 100 and 200 in the list, and the grid line then runs at 200
    // - 2 = 198.
    left = c->GetRect().left - kHeaderToListOffset;
    right = c->GetRect().right - kHeaderToListOffset;
    alignment = c->GetAlignment();
    return true;
}

ListCellFormat CPList::GetCellFormat(int column) const {
    const CPListHeader* header = GetHeader();
    if (!header) return GetListCellFormat(0, std::nullopt, false, false);
    const CPColumn* c = header->GetColumns().GetColumn(column);
    return GetListCellFormat(c ? c->GetAlignment() : 0, header->GetStyleFlags(),
                             horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff, column == header->GetColumnCount() - 1);
}

void CPList::DrawCellText(QPainter& painter, int entry, int column, const QRect& cell) {
    const ListCellFormat format = GetCellFormat(column);
    QString text = ToQString(GetColumnText(entry, column));
    // Shortened before drawing and measured with the painter's font, so the text fits the cell
    // including its dots.
    if (format.ellipsis) text = painter.fontMetrics().elidedText(text, Qt::ElideRight, cell.width());
    const int flags = int(ToQtAlignment(format.alignment) | Qt::AlignVCenter | Qt::TextSingleLine) |
                      (format.noClip ? int(Qt::TextDontClip) : 0);
    painter.save();
    // Intersecting keeps the clip the view has already set. An unclipped cell needs both this step
    // left out and TextDontClip, as either one alone would still cut the text.
    if (!format.noClip) painter.setClipRect(cell, Qt::IntersectClip);
    painter.drawText(cell, flags, text);
    painter.restore();
}

void CPList::paintEvent(QPaintEvent* event) {
    // The entries are drawn first, because their backgrounds would cover the lines. The lines then
    // run the full height, so they go on below the last entry.
    QListView::paintEvent(event);
    const CPListHeader* header = GetHeader();
    if (!header || !(header->GetStyleFlags() & LHS_GRIDLINES)) return;
    QPainter painter(viewport());
    painter.setPen(kGridLineColor);
    // The last column gets no line: three columns have lines after columns 0 and 1, and one column
    // or none has no line at all.
    for (int c = 0; c + 1 < header->GetColumnCount(); ++c) {
        int left = 0;
        int right = 0;
        int alignment = 0;
        if (GetColumnEdges(c, left, right, alignment)) painter.drawLine(right - 2, 0, right - 2, viewport()->height());
    }
}

// ---------------------------------------------------------------------------
// The control part

int CPList::OnReflectCommand(int code) {
    // A handler of the first notice may delete the list, so the second is sent only if it still
    // exists.
    QPointer<CPList> self(this);
    switch (code) {
        case LBN_SELCHANGE:
            SendCtrlNotifyEx(PM_CHANGED, this, code);
            if (self) SendCtrlNotifyEx(PM_COMMITTED, this, code);
            break;
        case LBN_SETFOCUS: SendCtrlNotifyEx(PM_SETFOCUS, this, code); break;
        case LBN_KILLFOCUS: SendCtrlNotifyEx(PM_KILLFOCUS, this, code); break;
        default: break;
    }
    // Codes without a case are answered with 1 as well.
    return 1;
}

int CPList::QueryValid() {
    if (!m_required) return PISVALID_VALID;
    // In a multiple-selection list GetCurSel gives the caret, which can stand on an unselected
    // entry, so the selected entries are counted there.
    const bool none = m_model.IsSingleSelection() ? GetCurSel() < 0 : m_model.GetSelCount() == 0;
    return none ? PISVALID_INVALID : PISVALID_VALID;
}

void CPList::OnCtrlWindowDestroyed() {
    // What the dialog's caller may still ask, remembered; the entries go
    // with the window.
    m_rememberedSel = m_model.GetCurSel();
    // Both values must be copied before ResetContent empties the model.
    m_rememberedText = m_rememberedSel >= 0 && m_model.GetCount() > 0 ? m_model.GetText(m_rememberedSel) : CString();
    GetTitleTip().Hide();
    ResetContent();
    // From here GetCurSel and GetSelText answer with the values saved above and no longer ask the
    // emptied model.
    m_hasWindow = false;
    CPCtrl::OnCtrlWindowDestroyed();
}

int CPList::OnCtrlNotify(PCtrlMessage message, const PCtrlNotify& notify) {
    switch (message) {
        case PM_QUERYCHANGE:
        case PM_CHANGED:
        case PM_ACTIVATE: return DeliverCtrlNotify(parentWidget(), message, notify);
        default: return 0;
    }
}

void CPList::NotifyParent(int code) {
    if (CPDialog* dialog = DialogOf(this)) dialog->SendCommand(this, code);
}

// ---------------------------------------------------------------------------
// Keys and mouse

bool CPList::MayChange() {
    QPointer<CPList> self(this);
    // Any answer other than 0 allows the change. The handler may also have deleted the list, hence
    // the check before the refusal is sent.
    if (SendCtrlNotify(this, PM_QUERYCHANGE) != 0) return true;
    if (self) SendCtrlNotify(this, PM_CHANGEREFUSED);
    return false;
}

// Works because the view's handler runs TakeViewSelection before it returns, so m_model already
// holds the new selection. A move of the caret alone sends nothing, and neither does a list
// deleted during the call.
template <class Base>
void CPList::WithSelectionNotice(const Base& base) {
    QPointer<CPList> self(this);
    const std::vector<int> before = m_model.GetSelectedItems();
    base();
    if (self && m_model.GetSelectedItems() != before) NotifyParent(LBN_SELCHANGE);
}

void CPList::keyPressEvent(QKeyEvent* event) {
    if (GetTitleTip().IsVisible()) GetTitleTip().Hide();
    const int key = event->key();
    const bool dialogKey = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter ||
                           key == Qt::Key_Escape || key == Qt::Key_F1;
    const bool modifierOnly = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta;
    if (dialogKey || modifierOnly) {
        // An ignored key goes on to the parent widget, so the dialog gets its Tab, Enter, Escape
        // and F1. These keys return before MayChange and ask nothing.
        event->ignore();
        return;
    }
    // Accepted before the dialog is asked, so a refused key ends here and doesn't travel on to the
    // parent.
    event->accept();
    CPListHeader* header = GetHeader();
    const bool headerTakesKeys = header && !(header->GetStyleFlags() & LHS_NOSEARCH);
    const QString typed = event->text();
    // Combinations with Ctrl or Alt are not typing, though they may carry a text. A space counts
    // as a character.
    const bool character = !typed.isEmpty() && typed[0].isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!MayChange()) return;
    if (character && headerTakesKeys) {
        // The character opens the header's search box over the sort column.
        const CString ch = FromQString(typed.left(1));
        header->ShowColumnDialog(-1, ch[0]);
        return;
    }
    if (headerTakesKeys && !character) {
        // Under a header only the moving keys do what the list does with them.
        const bool moving = key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End || key == Qt::Key_Home ||
                            key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
        if (!moving) return;
    }
    // Without a searching header all remaining keys arrive here, and typed characters get the
    // view's own type-ahead search.
    WithSelectionNotice([this, event] { QListView::keyPressEvent(event); });
}

void CPList::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        // The right button neither asks MayChange nor reaches the view, so it leaves the selection
        // as it is.
        OnRButtonDown(0, event->position().toPoint());
        return;
    }
    // A refused left press is swallowed, so the view doesn't move its selection. Other buttons
    // reach the view without the question.
    if (event->button() == Qt::LeftButton && !MayChange()) {
        event->accept();
        return;
    }
    WithSelectionNotice([this, event] { QListView::mousePressEvent(event); });
}

void CPList::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QPointer<CPList> self(this);
    WithSelectionNotice([this, event] { QListView::mouseDoubleClickEvent(event); });
    // LBN_DBLCLK follows the notice of a changed selection, so the dialog knows the new entry
    // first. A double click on the empty part below the entries sends none.
    if (self && indexAt(event->position().toPoint()).isValid()) NotifyParent(LBN_DBLCLK);
}

void CPList::mouseMoveEvent(QMouseEvent* event) {
    // Dragging with the button down can change the selection, so moves are watched for it too.
    WithSelectionNotice([this, event] { QListView::mouseMoveEvent(event); });
    if (event->buttons() == Qt::NoButton) TrackTitleTip(event->position().toPoint());
}

void CPList::contextMenuEvent(QContextMenuEvent* event) {
    // The right button went to the parent when it was pressed.
    event->accept();
}

void CPList::OnRButtonDown(int, const QPoint& point) {
    QWidget* parent = parentWidget();
    // With no parent, or while some widget has grabbed the mouse, the press isn't passed on.
    if (QWidget::mouseGrabber() || !parent) return;
    // The point is relative to the viewport and has to be turned into the parent's coordinates, so
    // that the parent sees the press where it happened.
    const QPoint at = viewport()->mapTo(parent, point);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), parent->mapToGlobal(QPointF(at)), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    // sendEvent delivers at once and takes no ownership, so the event can live on the stack.
    QApplication::sendEvent(parent, &press);
}

void CPList::moveEvent(QMoveEvent* event) {
    QListView::moveEvent(event);
    // The header has to follow the list's place; resizeEvent does the same for its size.
    RepositionHeader();
}

void CPList::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    RepositionHeader();
}
