/*
 * Shows the document tree as a list box, both in the bar and in the modal dialog "Öppna dokument",
 * and paints its rows and icons. Row n of the list box is entry n of the tree. The list box holds
 * the selection the user sees: Tree() copies it into the tree before the tree is used, while
 * Reload and SelectIndex carry the tree's selection back. CBilageListDialog turns notifications
 * into opening, creating and deleting. Such a call may destroy the dialog, so a QPointer is tested
 * before members are touched again. CMyBar owns the bar's dialog and stretches it over its own
 * area.
 */
#include "shell/group/DocumentTreeBar.h"

#include <QDockWidget>
#include <QKeyEvent>
#include <QMimeDatabase>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <algorithm>
#include <iterator>

#include "foundation/env/Message.h"
#include "model/data/SamtrakData.h"
#include "model/documents/DocHant.h"
#include "model/documents/DocTempl.h"
#include "model/services/ShellServices.h"
#include "platform/ScopedValue.h"
#include "shell/frame/MainFrame.h"
#include "uiframework/text/QtText.h"

namespace {

// The bar's dialog: the list over the buttons; "Öppna" is hidden and
// takes Enter.
const DlgItem kDocTreeBarItems[] = {
    {IDC_DOCUMENT_LIST, DlgItemKind::ListBox, "", 0, 0, 110, 200, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_DOCUMENT_CREATE, DlgItemKind::PushButton, "Ska&pa ...", 2, 204, 52, 14, DIS_TABSTOP},
    {IDC_DOCUMENT_DELETE, DlgItemKind::PushButton, "&Ta bort ...", 56, 204, 52, 14, DIS_TABSTOP},
    {IDC_DOCUMENT_OPEN, DlgItemKind::DefPushButton, "Öppna", 0, 0, 1, 1, DIS_HIDDEN},
};
const DlgTemplate kDocTreeBarTemplate{IDD_DOCUMENT_TREE_BAR, "", 110, 220, DS_NOCAPTION, kDocTreeBarItems,
                                      static_cast<int>(std::size(kDocTreeBarItems))};
// The table reaches SetLayoutTable as a plain pointer without a count, so the entry with id -1 has
// to close it.
const PLayoutEntry kDocTreeBarLayout[] = {
    {IDC_DOCUMENT_LIST, 1, 1}, {IDC_DOCUMENT_CREATE, 0, -1}, {IDC_DOCUMENT_DELETE, -1, -1}, {-1, 0, 0}};

// "Öppna dokument": the list with the buttons at its right.
const DlgItem kOpenDocumentItems[] = {
    {IDC_DOCUMENT_LABEL, DlgItemKind::Static, "Välj &dokument", 7, 7, 150, 9, 0},
    {IDC_DOCUMENT_LIST, DlgItemKind::ListBox, "", 7, 18, 150, 175, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_DOCUMENT_OPEN, DlgItemKind::DefPushButton, "&Öppna", 163, 18, 50, 14, DIS_TABSTOP},
    {IDC_DOCUMENT_CREATE, DlgItemKind::PushButton, "&Skapa ...", 163, 36, 50, 14, DIS_TABSTOP},
    {IDC_DOCUMENT_DELETE, DlgItemKind::PushButton, "&Ta bort ...", 163, 54, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "St&äng", 163, 179, 50, 14, DIS_TABSTOP},
};
const DlgTemplate kOpenDocumentTemplate{IDD_OPEN_DOCUMENT, "Öppna dokument", 220, 200, DS_RESIZABLE,
                                        kOpenDocumentItems, static_cast<int>(std::size(kOpenDocumentItems))};
const PLayoutEntry kOpenDocumentLayout[] = {{IDC_DOCUMENT_LIST, 1, 1},   {IDC_DOCUMENT_OPEN, -1, 0},
                                            {IDC_DOCUMENT_CREATE, -1, 0}, {IDC_DOCUMENT_DELETE, -1, 0},
                                            {IDCANCEL, -1, -1},           {-1, 0, 0}};

// The size of an entry while the list is being filled or has no window.
constexpr int kUnmeasuredEntryWidth = 200;
constexpr int kUnmeasuredEntryHeight = 20;
// The drawing functions below use fixed coordinates within a square of 16, so a change here does
// not scale the pictures.
constexpr int kDocTreeIconSize = 16;

// A sheet of paper with its corner folded, in the colours given.
void DrawDocTreeSheet(QPainter& painter, const QColor& paper, const QColor& edge) {
    // The outline runs from 3 to 13 across and from 1 to 15 down, with the upper right corner cut
    // off between (10, 1) and (13, 4). The two lines drawn after it complete the fold.
    QPainterPath sheet;
    sheet.moveTo(3, 1);
    sheet.lineTo(10, 1);
    sheet.lineTo(13, 4);
    sheet.lineTo(13, 15);
    sheet.lineTo(3, 15);
    sheet.closeSubpath();
    painter.setPen(QPen(edge, 1));
    painter.setBrush(paper);
    painter.drawPath(sheet);
    painter.drawLine(10, 1, 10, 4);
    painter.drawLine(10, 4, 13, 4);
    painter.setPen(QPen(edge.lighter(150), 1));
    // Gives three lines of writing, at 7, 9 and 11.
    for (int y = 7; y <= 12; y += 2) painter.drawLine(5, y, 11, y);
}

// A green tick over the lower right of the picture.
void DrawDocTreeTick(QPainter& painter) {
    painter.setPen(QPen(QColor(0x1E, 0x8B, 0x22), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF({QPointF(6.5, 10.5), QPointF(9.5, 13.5), QPointF(15, 6.5)}));
}

// Draws the entries of the tree list.
class CBilageListDelegate : public QStyledItemDelegate {
public:
    // The list is also the Qt parent and so deletes the delegate; setItemDelegate does not take
    // ownership.
    explicit CBilageListDelegate(CBilageList& list) : QStyledItemDelegate(&list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        return m_list.MeasureEntry(index.row());
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int entry = index.row();
        // Both are required: the row must be the current one and the list itself must have the
        // keyboard focus, otherwise no focus frame is drawn.
        const bool focused = (option.state & QStyle::State_HasFocus) && m_list.hasFocus();
        // The selection is taken from the list box and not from option.state, so the row is
        // painted by the same selection that Tree() reads.
        m_list.DrawEntry(*painter, entry, option.rect, m_list.GetListModel().GetSel(entry), focused);
    }

private:
    CBilageList& m_list;
};

}  // namespace

// Takes the icon numbers that GetDocTreeItemPlace and AttachmentIconId give out. Any other number
// gives a null icon.
QIcon MakeDocTreeIcon(int iconId) {
    QPixmap pixmap(kDocTreeIconSize, kDocTreeIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (iconId) {
        case 216: {
            // "Min sida": a small house.
            painter.setPen(QPen(QColor(0x8A, 0x3A, 0x00), 1));
            painter.setBrush(QColor(0xD3, 0x54, 0x00));
            painter.drawPolygon(QPolygonF({QPointF(1, 8), QPointF(8, 1.5), QPointF(15, 8)}));
            painter.setBrush(QColor(0xF5, 0xDE, 0xB3));
            painter.drawRect(QRectF(3.5, 8, 9, 6.5));
            painter.setBrush(QColor(0x8A, 0x3A, 0x00));
            painter.drawRect(QRectF(7, 10.5, 2.5, 4));
            break;
        }
        case 11: DrawDocTreeSheet(painter, Qt::white, QColor(0x4A, 0x5A, 0x6A)); break;
        // The sheet of icon 11 with a green tint and the tick, so done and not done differ in more
        // than the small mark.
        case 171:
            DrawDocTreeSheet(painter, QColor(0xE8, 0xF5, 0xE9), QColor(0x4A, 0x5A, 0x6A));
            DrawDocTreeTick(painter);
            break;
        case 20: {
            // An attached document marked done: a paper clip and the tick.
            DrawDocTreeSheet(painter, QColor(0xFF, 0xF8, 0xE1), QColor(0x8D, 0x6E, 0x3F));
            painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(1.5, 0.5, 3, 8), 1.5, 1.5);
            DrawDocTreeTick(painter);
            break;
        }
        case 22: {
            // PDF: a sheet with a red band.
            DrawDocTreeSheet(painter, Qt::white, QColor(0x8B, 0x1A, 0x1A));
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xC6, 0x28, 0x28));
            painter.drawRect(QRectF(1, 8, 11, 5));
            painter.setPen(QPen(Qt::white, 1));
            painter.drawLine(QPointF(3, 9.5), QPointF(3, 12));
            painter.drawLine(QPointF(6, 9.5), QPointF(6, 12));
            painter.drawLine(QPointF(9, 9.5), QPointF(9, 12));
            break;
        }
        case 23: {
            // A picture: a framed landscape with the sun.
            painter.setPen(QPen(QColor(0x3A, 0x4A, 0x5A), 1));
            painter.setBrush(QColor(0xBB, 0xDE, 0xFB));
            painter.drawRect(QRectF(1.5, 2.5, 13, 11));
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xF9, 0xA8, 0x25));
            painter.drawEllipse(QRectF(9, 4, 3.5, 3.5));
            painter.setBrush(QColor(0x38, 0x8E, 0x3C));
            painter.drawPolygon(QPolygonF({QPointF(2, 13), QPointF(6, 7.5), QPointF(10, 13)}));
            painter.drawPolygon(QPolygonF({QPointF(7, 13), QPointF(10.5, 9.5), QPointF(14, 13)}));
            break;
        }
        case 24: {
            // A spreadsheet: a green grid.
            DrawDocTreeSheet(painter, Qt::white, QColor(0x1B, 0x5E, 0x20));
            painter.setPen(QPen(QColor(0x2E, 0x7D, 0x32), 1));
            // Rows at 6.5, 9.5 and 12.5; with the two upright lines they form the grid.
            for (double y = 6.5; y <= 12.5; y += 3) painter.drawLine(QPointF(4, y), QPointF(12, y));
            painter.drawLine(QPointF(6.5, 5), QPointF(6.5, 13));
            painter.drawLine(QPointF(9.5, 5), QPointF(9.5, 13));
            break;
        }
        case 25:
            // A text document: a sheet with blue lines.
            DrawDocTreeSheet(painter, Qt::white, QColor(0x0D, 0x47, 0xA1));
            painter.setPen(QPen(QColor(0x19, 0x76, 0xD2), 1));
            // Lines at 7, 9, 11 and 13. They are wider than the sheet's own grey lines and cover
            // those at 7, 9 and 11, so the sheet has to be drawn first.
            for (int y = 7; y <= 13; y += 2) painter.drawLine(4, y, 12, y);
            break;
        // An open attachment without a picture of its own kind and a file of unknown type share
        // the plain grey sheet.
        case 21:
        case 26: DrawDocTreeSheet(painter, QColor(0xF5, 0xF5, 0xF5), QColor(0x61, 0x61, 0x61)); break;
        default: return QIcon();
    }
    // The painter must let go of the pixmap before the icon is made from it.
    painter.end();
    return QIcon(pixmap);
}

// The tests run from the narrow to the wide and the first hit decides. The comparison counts
// letter case, and an empty type ends at 26.
int AttachmentIconId(const CString& mimeType) {
    const std::string_view type = mimeType.view();
    auto has = [&](std::string_view part) { return type.find(part) != std::string_view::npos; };
    if (type == "application/pdf") return 22;
    // substr from 0 accepts a type shorter than six characters; the shorter piece simply does not
    // match.
    if (type.substr(0, 6) == "image/") return 23;
    // "text/csv" has to be tested here, before the general "text/" below would make it a text
    // document. A type such as "application/vnd.ms-excel" is found by the part "ms-excel".
    if (has("spreadsheet") || has("ms-excel") || type == "text/csv") return 24;
    if (type.substr(0, 5) == "text/" || has("wordprocessing") || has("msword") || has("opendocument.text") ||
        has("rtf"))
        return 25;
    return 26;
}

// Tries the desktop theme's icon for the type, then the theme's generic one, and falls back to the
// drawn pictures. With useTheme false or an empty type the drawn picture is used at once.
QIcon MakeAttachmentIcon(const CString& mimeType, bool done, bool useTheme) {
    QIcon icon;
    if (useTheme && !mimeType.IsEmpty()) {
        // Static, so that the database object is made once and not for each row painted.
        static const QMimeDatabase database;
        const QMimeType type = database.mimeTypeForName(ToQString(mimeType));
        if (type.isValid()) {
            icon = QIcon::fromTheme(type.iconName());
            if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
        }
    }
    if (icon.isNull()) icon = MakeDocTreeIcon(AttachmentIconId(mimeType));
    if (!done) return icon;
    // The tick's coordinates belong to a square of 16, so the icon is rendered at that size first.
    // AttachmentIconId never gives the already ticked icon 20, so there is no second tick.
    QPixmap pixmap = icon.pixmap(kDocTreeIconSize, kDocTreeIconSize);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawDocTreeTick(painter);
    painter.end();
    return QIcon(pixmap);
}

// ---------------------------------------------------------------------------
// CBilageList

CBilageList::CBilageList(bool previousYear, QWidget* parent) : CPList(parent), m_tree(previousYear) {
    setItemDelegate(new CBilageListDelegate(*this));
    // The entries have the heights of their fonts.
    setUniformItemSizes(false);
    // DrawEntry fills the background of each row itself.
    SetAlternateShading(false);
}

CBilageList::~CBilageList() = default;

// Go through here whenever the selection matters: the user moves it in the list box, and m_tree
// alone may still hold an older index.
CDocumentTreeList& CBilageList::Tree() {
    m_tree.SetCurSel(GetCurSel());
    return m_tree;
}

// The copying also happens in the const form, which is why m_tree has to be mutable.
const CDocumentTreeList& CBilageList::Tree() const {
    m_tree.SetCurSel(GetCurSel());
    return m_tree;
}

void CBilageList::Reload() {
    // Read from m_tree directly and before the reset. Tree() would replace the entry that Fill has
    // just found again with the old row index of the list box.
    const int selected = m_tree.GetCurSel();
    ResetContent();
    // Headings get rows too, which keeps row and entry numbers equal. The text given here is the
    // plain one; DrawEntry paints the text from GetItemText.
    for (int i = 0; i < m_tree.GetCount(); ++i) (void)InsertString(-1, m_tree.GetItem(i)->text);
    SetCurSel(selected);
}

void CBilageList::FillDocumentList(CSamtrakData& group, bool skipTables, CDocHant& store, bool skipAcquisition,
                                   std::span<const DocTreeAttachment> attachments) {
    // Tree() first brings over the user's present selection, so that Fill remembers the right
    // entry.
    Tree().Fill(group, skipTables, store, skipAcquisition, attachments);
    Reload();
}

void CBilageList::Clear() {
    // Emptied before the rows: a row measured or painted in between finds no entry and gets the
    // fixed size or no drawing.
    m_tree.Clear();
    ResetContent();
    SetCurSel(-1);
}

// When the entry is not found, the selection stays as it was in both the tree and the list box.
bool CBilageList::SelectItem(int target, int id) {
    if (!Tree().SelectItem(target, id)) return false;
    SetCurSel(m_tree.GetCurSel());
    return true;
}

bool CBilageList::SelectDocument(const CDocTempl& worksheet) { return SelectItem(kDocTargetDocument, worksheet.m_nID); }

// Passing the index through the tree turns one outside the list into -1 before it reaches the list
// box.
void CBilageList::SelectIndex(int index) {
    m_tree.SetCurSel(index);
    SetCurSel(m_tree.GetCurSel());
}

QSize CBilageList::MeasureEntry(int index) const {
    const DocTreeItem* item = m_tree.GetItem(index);
    // During a filling the entries are incomplete, so nothing is looked up through them and a
    // fixed size is given.
    if (m_tree.IsFilling() || !HasWindow() || item == nullptr)
        return QSize(kUnmeasuredEntryWidth, kUnmeasuredEntryHeight);
    QFont entryFont = font();
    // Must be the same choice of font as in DrawEntry, or the bold rows on level 0 would be wider
    // than the width measured for them.
    entryFont.setBold(item->level == 0);
    const QFontMetrics metrics(entryFont);
    const DocTreeItemPlace place = GetDocTreeItemPlace(*item, m_tree.GetItemState(index));
    // Text 120 wide on a level 1 table entry, whose text starts at 30, gives a width of 150.
    return QSize(place.textX + metrics.horizontalAdvance(ToQString(m_tree.GetItemText(index))), metrics.height());
}

void CBilageList::DrawEntry(QPainter& painter, int index, const QRect& rect, bool selected, bool focused) const {
    const DocTreeItem* item = m_tree.GetItem(index);
    if (item == nullptr) return;
    const QPalette& colours = palette();
    // The view uses the same painter for other rows, so pen, brush and font are put back at the
    // end.
    painter.save();
    painter.fillRect(rect, colours.color(selected ? QPalette::Highlight : QPalette::Base));
    painter.setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
    QFont entryFont = font();
    entryFont.setBold(item->level == 0);
    painter.setFont(entryFont);
    const DocTreeItemPlace place = GetDocTreeItemPlace(*item, m_tree.GetItemState(index));
    if (place.icon != 0) {
        // A row lower than 16 shrinks the icon to its height. In a row 20 high the icon keeps its
        // 16 and starts 2 below the top.
        const int side = std::min(kDocTreeIconSize, rect.height());
        const DocTreeAttachment* attachment = item->IsAttachment() ? m_tree.GetAttachment(item->id) : nullptr;
        // Icon 20 is the done form of an attachment. The place only tells done from not done; the
        // picture itself follows the file type.
        const QIcon icon = attachment ? MakeAttachmentIcon(attachment->mimeType, place.icon == 20)
                                      : MakeDocTreeIcon(place.icon);
        icon.paint(&painter, QRect(rect.left() + place.iconX, rect.top() + (rect.height() - side) / 2, side, side));
    }
    // No mnemonic processing: an "&" in a name is shown as it stands.
    const QRect textRect(rect.left() + place.textX, rect.top(), std::max(0, rect.width() - place.textX), rect.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     ToQString(m_tree.GetItemText(index)));
    if (focused) {
        QPen pen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
        pen.setDashPattern({1, 1});
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // With a thin pen drawRect reaches one pixel past the width and height, so the frame is
        // made one smaller to stay inside the row.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

void CBilageList::RedrawCurrentItem() {
    QRect rect;
    // Without a rectangle for the current row, the whole list is redrawn instead.
    if (GetItemRect(GetCurSel(), rect) == 0)
        viewport()->update(rect);
    else
        viewport()->update();
}

// OpenSelected reads the flag set here: after an arrow key the focus stays in the list, so that
// the next key press moves on from there.
void CBilageList::keyPressEvent(QKeyEvent* event) {
    // The dialog asks while it handles the selection change.
    const ScopedValue arrow(m_arrowKey, event->key() == Qt::Key_Up || event->key() == Qt::Key_Down);
    CPList::keyPressEvent(event);
}

void CBilageList::mouseMoveEvent(QMouseEvent* event) {
    // A drag with the button held does not move the selection.
    event->accept();
}

void CBilageList::OnRButtonDown(int, const QPoint& point) {
    // The menu applies to the selected entry; the point only decides where it appears.
    if (m_owner) m_owner->ShowContextMenu(viewport()->mapToGlobal(point));
}

// ---------------------------------------------------------------------------
// CBilageListDialog

CBilageListDialog::CBilageListDialog(bool modal, CDocTreeTargets& targets, QWidget* parent)
    : CBokslutBaseDialog(modal ? kOpenDocumentTemplate : kDocTreeBarTemplate, parent),
      m_targets(targets),
      m_bModal(modal) {
    m_list.SetOwnerDialog(this);
    SetLayoutTable(modal ? kOpenDocumentLayout : kDocTreeBarLayout);
    if (!modal) SetSizeGrip(false);
}

CBilageListDialog::~CBilageListDialog() {
    // Done in this body, while m_list and the other members still exist.
    if (IsWindowCreated()) DestroyWindow();
}

bool CBilageListDialog::OnInitDialog() {
    (void)CBokslutBaseDialog::OnInitDialog();
    (void)m_list.Attach(this, IDC_DOCUMENT_LIST);
    UpdateBilageLista();
    return m_bModal;
}

void CBilageListDialog::UpdateBilageLista() {
    CSamtrakData* group = GetSamtrakData();
    if (group != nullptr && group->m_bOpen) {
        // The list receives only a view of this vector, which must live through the call; Fill
        // makes the copy that lasts.
        const std::vector<DocTreeAttachment> attachments = WorksheetCommands().GetAttachments(false);
        m_list.FillDocumentList(*group, false, group->m_DocHant, false, attachments);
    } else {
        m_list.Clear();
    }
    // The refill may have dropped the selected entry, so the buttons are set anew.
    UpdateButtons();
}

// A worksheet that is not in the list leaves the present selection alone.
void CBilageListDialog::SelectDocument(const CDocTempl& worksheet) {
    const DocTreeItem* selected = m_list.Tree().GetSelectedItem();
    if (selected && !selected->heading && selected->target == kDocTargetDocument && selected->id == worksheet.m_nID)
        return;
    (void)m_list.SelectDocument(worksheet);
    UpdateButtons();
}

// Headings disable both buttons. "Min sida" and the tables can be opened but not deleted;
// worksheets and attachments allow both.
void CBilageListDialog::UpdateButtons() {
    if (!IsWindowCreated()) return;
    const CDocumentTreeList& tree = m_list.Tree();
    EnableCtrl(IDC_DOCUMENT_OPEN, tree.IsSelectedNotHeading());
    EnableCtrl(IDC_DOCUMENT_DELETE, tree.IsSelectedDocument());
}

void CBilageListDialog::OpenSelected(bool byDoubleClick) {
    const DocTreeItem* item = m_list.Tree().GetSelectedItem();
    if (item == nullptr || item->heading) return;
    // Remembered before the opening, so that the choice of focus further down rests on the key
    // that started it.
    const bool arrowKey = m_list.IsArrowKeyHeld();
    // Becomes null if the dialog is deleted during the opening; after that not even m_bModal may
    // be read.
    QPointer<CBilageListDialog> self(this);
    const bool endsModal = m_list.Tree().OpenSelected(byDoubleClick, m_targets);
    if (!self) return;
    if (m_bModal) {
        // "Min sida" answers false, so the modal dialog stays open after it.
        if (endsModal) EndDialog(IDOK);
        return;
    }
    if (arrowKey)
        m_list.setFocus(Qt::OtherFocusReason);
    else
        FocusAfterOpen();
}

// Without a main frame or an active child window the focus stays where it is.
void CBilageListDialog::FocusAfterOpen() {
    CMainFrame* frame = CMainFrame::Get();
    if (QWidget* child = frame ? frame->ActiveChildWindow() : nullptr) child->setFocus(Qt::OtherFocusReason);
}

bool CBilageListDialog::ToggleSelectedDone() {
    if (!m_list.Tree().ToggleSelectedDone()) return false;
    // Both states of an entry have an icon of the same size and the same text position, so
    // redrawing the row is enough and nothing has to be measured again.
    RedrawCurrentItem();
    UpdateButtons();
    return true;
}

// Needs a selected row as its starting point, even for first and last. When no entry lies in the
// direction, the selection stays and nothing is opened.
bool CBilageListDialog::Navigate(int command) {
    const int selected = m_list.GetCurSel();
    if (selected < 0) return false;
    const int index = m_list.FindNavigableItem(selected, command);
    if (index < 0) return false;
    m_list.SelectIndex(index);
    // Comes before the opening, since the dialog may be gone afterwards.
    UpdateButtons();
    // Passing false means that an attachment reached this way is selected but not opened.
    OpenSelected(false);
    return true;
}

bool CBilageListDialog::OnCmdMsg(int id, int code) {
    switch (id) {
        case IDC_DOCUMENT_LIST:
            if (code == LBN_SELCHANGE) {
                // In the bar a selection opens the entry (an attached
                // document only by a double click).
                if (!m_bModal) OpenSelected(false);
                UpdateButtons();
                return true;
            }
            if (code == LBN_DBLCLK) {
                QPointer<CBilageListDialog> self(this);
                OpenSelected(true);
                // Once self is null, parentWidget() must not be called either. The modal dialog
                // has no bar to hide.
                if (!self || m_bModal) return true;
                // A floating bar steps aside for the opened window.
                if (auto* bar = dynamic_cast<CMyBar*>(parentWidget()); bar && bar->IsFloating())
                    bar->parentWidget()->hide();
                return true;
            }
            break;
        case IDC_DOCUMENT_OPEN:
            if (code == BN_CLICKED) {
                // Counts as a double click, so the button, and Enter through it, opens attachments
                // too.
                OpenSelected(true);
                return true;
            }
            break;
        case IDC_DOCUMENT_CREATE:
            if (code == BN_CLICKED) {
                CreateDocument();
                return true;
            }
            break;
        case IDC_DOCUMENT_DELETE:
            if (code == BN_CLICKED) {
                DeleteDocument();
                return true;
            }
            break;
        default: break;
    }
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}

void CBilageListDialog::OnCancel() {
    // Escape closes the modal dialog; the bar stays.
    if (m_bModal) CBokslutBaseDialog::OnCancel();
}

void CBilageListDialog::CreateDocument() {
    QPointer<CBilageListDialog> self(this);
    (void)WorksheetCommands().NewVerifOrDocument();
    if (!self) return;
    // Refills whatever the call answered, because its result is not looked at.
    UpdateBilageLista();
    if (m_bModal) EndDialog(IDOK);
}

void CBilageListDialog::DeleteDocument() {
    const CDocumentTreeList& tree = m_list.Tree();
    if (!tree.IsSelectedDocument()) return;
    const DocTreeItem& item = *tree.GetSelectedItem();
    // Copied because item refers into the tree, and a refill while a question is shown would leave
    // it dangling.
    const int id = item.id;
    QPointer<CBilageListDialog> self(this);
    if (item.IsAttachment()) {
        // Any answer but 1, the "Ja", leaves the document. The dialog may also have been destroyed
        // while the question was open.
        if (PQuestionBox("Ska dokumentet tas bort?", "&Ja;&Nej", 1, 2, 0) != 1 || !self) return;
        WorksheetCommands().DeleteAttachment(id);
        if (!self) return;
        UpdateBilageLista();
        // The bar lists it as well.
        if (m_bModal) ::UpdateBilageLista();
        return;
    }
    // The worksheet asks its own question; the bar hears of the deletion
    // from the store.
    (void)WorksheetCommands().DeleteBilage(id);
    if (self && m_bModal) UpdateBilageLista();
}

void CBilageListDialog::ShowContextMenu(const QPoint& globalPos) {
    const DocTreeItem* item = m_list.Tree().GetSelectedItem();
    if (item == nullptr || item->heading || !item->IsAttachment()) return;
    QMenu menu(this);
    const std::pair<int, const char*> entries[] = {{kDocTreePropertiesCommand, "Egenskaper ..."},
                                                   {kDocTreeOpenCommand, "Öppna dokument"}};
    // Each action carries its command number, so the choice does not depend on the text shown.
    for (const auto& [command, text] : entries) menu.addAction(ToQString(CString(text)))->setData(command);
    QAction* chosen = menu.exec(globalPos);
    // chosen is null when the menu is closed without a choice.
    if (chosen != nullptr) OnContextCommand(chosen->data().toInt());
}

void CBilageListDialog::OnContextCommand(int command) {
    const DocTreeItem* item = m_list.Tree().GetSelectedItem();
    // Tested again although the menu did so: events run while the menu is open, and the selection
    // may have changed meanwhile.
    if (item == nullptr || item->heading || !item->IsAttachment()) return;
    if (command == kDocTreePropertiesCommand) {
        // Refills only after an accepted change, since the new properties may alter the entry's
        // name or place.
        if (WorksheetCommands().EditAttachmentProperties(item->id, m_list.Tree().IsPreviousYear()))
            UpdateBilageLista();
    } else if (command == kDocTreeOpenCommand) {
        // True is needed here, as an attachment is not opened by a mere selection.
        OpenSelected(true);
    }
}

// ---------------------------------------------------------------------------
// CMyBar

CMyBar::CMyBar(CDocTreeTargets& targets, QWidget* parent) : QWidget(parent), m_targets(targets) {
    setObjectName(QStringLiteral("DocumentTreeContent"));
}

// Deletes the dialog while the bar is still whole, instead of leaving it to QWidget's removal of
// children. Null is allowed, for a bar whose Create failed or was never called.
CMyBar::~CMyBar() { delete m_dialog; }

bool CMyBar::Create() {
    // Held by the unique_ptr until the window exists, so a failed Create deletes the dialog and
    // m_dialog stays null.
    auto dialog = std::make_unique<CBilageListDialog>(false, m_targets);
    dialog->setParent(this, Qt::Widget);
    // The bar stands beside the windows the user opens: it does not become
    // the current dialog that takes the dialog shortcuts.
    CBaseDialog* current = GetCurrentDialog();
    // The current dialog is put back before the result is tested, so a failure does not change it
    // either.
    const bool created = dialog->Create();
    (void)SetCurrentDialog(current);
    if (!created) return false;
    // The bar sizes its dialog.
    dialog->setMinimumSize(0, 0);
    // Lifts any limits from the creation, so that setGeometry can give the dialog whatever size
    // the bar has.
    dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Taken before the dialog is stretched over the bar, as sizeHint is to give the template's
    // size. The minimum is half of it: a width of 300 allows the bar to shrink to 150.
    m_preferred = dialog->size();
    setMinimumWidth(m_preferred.width() / 2);
    m_dialog = dialog.release();
    m_dialog->setGeometry(rect());
    m_dialog->show();
    return true;
}

// Before Create the stored size is still invalid, and QWidget's own answer is used.
QSize CMyBar::sizeHint() const { return m_preferred.isValid() ? m_preferred : QWidget::sizeHint(); }

// A bar whose parent is no dock widget counts as not floating. The double click relies on this
// before it hides the parent.
bool CMyBar::IsFloating() const {
    const auto* dock = qobject_cast<const QDockWidget*>(parentWidget());
    return dock != nullptr && dock->isFloating();
}

void CMyBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resize events can arrive before Create has made the dialog.
    if (m_dialog) m_dialog->setGeometry(rect());
}
