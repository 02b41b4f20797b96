/*
 * Provides a working column list for the list tests, together with the dialog that owns it. Each
 * entry is one tab-separated string with a number attached, and drawing, searching and sorting all
 * cut their fields out of that string. A sort request travels from the header to the dialog's
 * OnNotify, which records it and calls the list's SortByColumn; that rebuilds the entries and
 * restores the selection. Build has to run before the dialog is used, since it puts the list in
 * place, fills it and adds the header.
 */
#include "uiframework/list/ColumnListFixture.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include "foundation/format/TextUtil.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/list/ListHeaderDlg.h"
#include "uiframework/list/ListSort.h"
#include "uiframework/text/QtText.h"

namespace {

// Draws an entry field by field in the header's columns, as the program's
// owner-drawn lists do: every second unselected entry shaded, a text that
// does not fit its column cut with an ellipsis unless the header says no
// ellipsis.
class ColumnDelegate : public QStyledItemDelegate {
public:
    // The list is also the QObject parent and deletes the delegate, so the reference stays valid
    // as long as the delegate lives.
    explicit ColumnDelegate(CColumnList& list) : QStyledItemDelegate(&list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        QColor back = ToQColor(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        // Shades rows 1, 3, 5 and so on, but only on a white window colour; with another system
        // colour the rows stay plain.
        if (!selected && index.row() % 2 == 1 && back == QColor(Qt::white)) back = QColor(244, 244, 244);
        painter->fillRect(option.rect, back);
        const CPListHeader* header = m_list.GetHeader();
        // Without a header there are no column positions, so only the background is drawn.
        if (!header) return;
        painter->setPen(ToQColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT)));
        const CString text = FromQString(index.data().toString());
        for (int c = 0; c < header->GetColumnCount(); ++c) {
            const CPColumn& column = *header->GetColumns().GetColumn(c);
            // Cells lie 3 pixels left of their header column, and the text is then set in by 3 on
            // both sides. For a column at 60 with a width of 100 the cell starts at 57, and the
            // text runs from 60 with a width of 94, in line with the column's left edge.
            const QRect cell(column.GetRect().left - 3, option.rect.top(), column.GetWidth(), option.rect.height());
            const QRect textRect = cell.adjusted(3, 0, -3, 0);
            const Qt::Alignment h = column.GetAlignment() == kColumnAlignRight    ? Qt::AlignRight
                                    : column.GetAlignment() == kColumnAlignCenter ? Qt::AlignHCenter
                                                                                  : Qt::AlignLeft;
            QString field = ToQString(GetField(text, c, '\t'));
            // With LHS_NOELLIPSIS the full text is drawn and the clip below cuts it off at the
            // edge.
            if (!(header->GetStyleFlags() & LHS_NOELLIPSIS))
                field = painter->fontMetrics().elidedText(field, Qt::ElideRight, textRect.width());
            // Saved and restored for each field, so that one column's clip does not carry over to
            // the next.
            painter->save();
            painter->setClipRect(textRect);
            painter->drawText(textRect, int(h | Qt::AlignVCenter | Qt::TextSingleLine), field);
            painter->restore();
        }
    }

private:
    CColumnList& m_list;
};

const DlgItem kFixtureItems[] = {
    {IDC_HEADER, DlgItemKind::Static, "Konto\tNamn\tBelopp", 7, 7, 246, 10, 0},
    {IDC_ACCOUNTS, DlgItemKind::ListBox, "", 7, 17, 246, 96, DIS_TABSTOP},
    {IDOK, DlgItemKind::DefPushButton, "OK", 148, 120, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 203, 120, 50, 14, DIS_TABSTOP},
};
const DlgTemplate kFixtureTemplate{1180, "Konton", 260, 140, 0, kFixtureItems, 4, 8};

// The shares 20, 55 and 25 make 100, and the kEndOfColumns row closes the table. The columns match
// the three tab-separated titles of IDC_HEADER.
const ListColumnDesc kFixtureColumns[] = {
    {kColumnAlignLeft, 20, true, true},
    {kColumnAlignLeft, 55, true, true},
    {kColumnAlignRight, 25, false, false},
    {kEndOfColumns, 0, false, false},
};

}  // namespace

// The entries are in order neither by number nor by name, so a sort on either column visibly moves
// them. The long customer name is there to overflow its column.
const std::vector<const char*>& SampleAccounts() {
    static const std::vector<const char*> accounts = {
        "1930\tFöretagskonto\t125 000,00",
        "2081\tAktiekapital\t-100 000,00",
        "1510\tKundfordringar hos koncernföretag i Sverige och utlandet\t48 250,00",
        "2440\tLeverantörsskulder\t-31 400,00",
        "3010\tÅrets försäljning\t-900 000,00",
        "2091\tBalanserad vinst\t-12 000,00",
        "1220\tInventarier\t85 000,00",
        "8999\tÅrets resultat\t42 500,00",
        "2650\tMomsredovisning\t-6 100,00",
        "1910\tKassa\t2 300,00",
        "7010\tLöner\t410 000,00",
        "5010\tLokalhyra\t96 000,00",
    };
    return accounts;
}

ListColumnSpan SampleColumns() { return ListColumnSpan(kFixtureColumns); }

// ---------------------------------------------------------------------------
// CColumnList

CColumnList::CColumnList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new ColumnDelegate(*this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // GetTopIndex and SetTopIndex depend on this mode: only when scrolling by item is the scroll
    // bar's value an item index and not a pixel offset.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    setUniformItemSizes(true);
    // The mouse events arrive at the viewport. Without tracking there, moves would come only while
    // a button is held, and the title tip would not follow the pointer.
    viewport()->setMouseTracking(true);
}

void CColumnList::AddEntry(const CString& text, long long data) {
    // Constructing the item with the list as parent also appends it, and the list owns it.
    auto* item = new QListWidgetItem(ToQString(text), this);
    item->setData(Qt::UserRole, data);
}

// An index without an item gives an empty text, which GetColumnText relies on too.
CString CColumnList::EntryText(int item) const {
    const QListWidgetItem* i = this->item(item);
    return i ? FromQString(i->text()) : CString();
}

std::vector<CString> CColumnList::Column(int column) const {
    std::vector<CString> values;
    for (int i = 0; i < count(); ++i) values.push_back(GetColumnText(i, column));
    return values;
}

CString CColumnList::GetColumnText(int item, int column) const { return GetField(EntryText(item), column, '\t'); }

int CColumnList::GetCurSel() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.front());
}

int CColumnList::GetTopIndex() const { return verticalScrollBar()->value(); }

// The scroll bar also limits the value at its upper end, so an item near the end of the list may
// not get all the way to the top.
void CColumnList::SetTopIndex(int item) { verticalScrollBar()->setValue(std::max(0, item)); }

int CColumnList::GetItemRect(int item, QRect& rect) const {
    const QListWidgetItem* i = this->item(item);
    if (!i) return -1;
    rect = visualItemRect(i);
    return 0;
}

void CColumnList::SetSel(int item, bool on) {
    if (QListWidgetItem* i = this->item(item)) i->setSelected(on);
}

// An index out of range, such as -1, removes the selection but leaves the current row where it is.
// A valid one becomes both current and selected.
void CColumnList::SetCurSel(int item) {
    if (item < 0 || item >= count()) {
        clearSelection();
        return;
    }
    setCurrentRow(item);
}

void CColumnList::SetCaretIndex(int item, bool scroll) {
    // NoUpdate moves the current row without touching the selection, which is what sets this apart
    // from SetCurSel.
    setCurrentRow(item, QItemSelectionModel::NoUpdate);
    if (scroll && this->item(item)) scrollToItem(this->item(item));
}

void CColumnList::Search(int column, const CString& text) {
    const int found = TypeAheadSearch(column, text, count());
    // Negative results cover both no match and a selection cleared by an empty text; neither has
    // an item to scroll to.
    if (found >= 0) scrollToItem(item(found));
}

// Copies all entries into records, sorts those and refills the list from them. The selected entry
// is marked in its record, found again afterwards and kept at the same distance from the top:
// selected at 5 with top 3 and sorted to 8, it gets top 6. A missing header or an unsortable
// column leaves everything as it is, the header's sort mark included.
void CColumnList::SortByColumn(int column, bool descending) {
    CPListHeader* header = GetHeader();
    const CPColumn* c = header ? header->GetColumn(column) : nullptr;
    if (!c || !c->IsSortable()) return;
    header->SetSortColumn(column, descending);
    const int current = GetCurSel();
    const int distance = current - GetTopIndex();
    std::vector<ListSortRecord> records;
    for (int i = 0; i < count(); ++i) {
        records.push_back({i, GetColumnText(i, column), EntryText(i), item(i)->data(Qt::UserRole).toLongLong(), i == current});
    }
    SortListRecords(records, descending);
    {
        // Keeps the list's signals quiet while it is emptied and refilled, so nobody sees passing
        // selection changes. The block ends before the selection is restored. Refilling carries
        // over text and data only, and earlier item pointers are no longer valid.
        const QSignalBlocker quiet(this);
        clear();
        for (const ListSortRecord& r : records) AddEntry(r.text, r.data);
    }
    const auto now = std::find_if(records.begin(), records.end(), [](const ListSortRecord& r) { return r.selected; });
    // Nothing was selected: go to the top and make the first row current without selecting it.
    if (now == records.end()) {
        SetTopIndex(0);
        setCurrentRow(0, QItemSelectionModel::NoUpdate);
        return;
    }
    const int index = static_cast<int>(now - records.begin());
    SetCurSel(index);
    SetTopIndex(std::max(0, index - distance));
}

void CColumnList::keyPressEvent(QKeyEvent* event) {
    ++keysReceived;
    const CString typed = FromQString(event->text());
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // Only a single character above the space counts as typing, so space and control keys go on to
    // QListWidget. The cast keeps characters above 0x7F from counting as negative where char is
    // signed.
    if (plain && typed.GetLength() == 1 && static_cast<unsigned char>(typed[0]) > 0x20) {
        CPListHeader* header = GetHeader();
        // The owner is asked before a typed character starts a search. An answer of 0 refuses it;
        // the refusal is reported and the key goes no further.
        if (SendCtrlNotify(this, PM_QUERYCHANGE) == 0) {
            SendCtrlNotify(this, PM_CHANGEREFUSED);
            return;
        }
        if (header && !(header->GetStyleFlags() & LHS_NOSEARCH)) {
            // The header's search box takes over with the typed character as its first. Without a
            // header, or with LHS_NOSEARCH, the key falls through to QListWidget's own keyboard
            // search.
            header->ShowColumnDialog(-1, typed[0]);
            return;
        }
    }
    QListWidget::keyPressEvent(event);
}

void CColumnList::mouseMoveEvent(QMouseEvent* event) {
    TrackTitleTip(event->position().toPoint());
    QListWidget::mouseMoveEvent(event);
}

void CColumnList::mouseDoubleClickEvent(QMouseEvent* event) {
    ++doubleClicks;
    QListWidget::mouseDoubleClickEvent(event);
}

// The header is a separate widget and does not follow by itself, so moving and resizing both
// reposition it. This can also happen before Build has created the header.
void CColumnList::moveEvent(QMoveEvent* event) {
    QListWidget::moveEvent(event);
    RepositionHeader();
}

void CColumnList::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    RepositionHeader();
}

// ---------------------------------------------------------------------------
// CListOwnerDlg

CListOwnerDlg::CListOwnerDlg() : CPDialog(kFixtureTemplate) {}

// The order matters: Create makes the controls, SubclassCtrl then puts the list in place of the
// IDC_ACCOUNTS control, and the header comes last. The list is a member of the dialog, so it is
// passed with false, unlike a control made with new.
bool CListOwnerDlg::Build(ListColumnSpan columns) {
    if (!Create()) return false;
    SubclassCtrl(IDC_ACCOUNTS, &list, false);
    for (const char* account : SampleAccounts()) list.AddEntry(account);
    return list.CreateHeader(IDC_HEADER, columns);
}

// Sort notices from every control are recorded, but only those of IDC_ACCOUNTS sort the list.
// Other notices return 0 and leave no trace.
int CListOwnerDlg::OnNotify(int id, const PNotifyHeader& header) {
    const ListHeaderSortNotify* sort = AsSortNotify(header);
    if (!sort) return 0;
    notices.push_back({id, header.wnd, sort->column, sort->descending});
    if (id == IDC_ACCOUNTS) list.SortByColumn(sort->column, sort->descending != 0);
    return 1;
}

bool CListOwnerDlg::OnCmdMsg(int id, int code) {
    if (id == IDC_ACCOUNTS && code == LBN_SELCHANGE) {
        ++list.selectionNotices;
        return true;
    }
    return CPDialog::OnCmdMsg(id, code);
}

void DeleteSearchBoxes() {
    std::vector<QPointer<QWidget>> boxes;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (dynamic_cast<CListHeaderDlg*>(w)) boxes.emplace_back(w);
    }
    // Deleting one box may delete another in the list. Its QPointer is then null, and deleting
    // null does nothing.
    for (const QPointer<QWidget>& box : boxes) delete box.data();
}
