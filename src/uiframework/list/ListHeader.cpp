/*
 * Paints a list's column header and turns mouse, menu, size and scroll-bar events into new column
 * geometry or sort notifications. Widths, positions, hit codes and the sort column live in
 * m_columns; the widget adds the fonts, the drag state and the link to the list. A click or menu
 * choice does not sort by itself: SortNotify tells the parent window, and SetSortColumn is the
 * call that moves the mark. Attach the list before the header is created, because both the header
 * height and the title fonts are taken from the list's font.
 */
#include "uiframework/list/ListHeader.h"

#include <algorithm>
#include <cmath>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include "foundation/env/Message.h"
#include "foundation/format/ResString.h"
#include "foundation/format/TextUtil.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/desktop/DrawHelpers.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/list/BaseList.h"
#include "uiframework/list/ListHeaderDlg.h"
#include "uiframework/list/SortMarks.h"
#include "uiframework/text/QtText.h"

namespace {

// String resource ids for the menu texts; the commands the menu sends back are the separate
// ID_HEADER_ values.
constexpr unsigned kIdSortAscending = 601;
constexpr unsigned kIdSortDescending = 602;
constexpr unsigned kIdSearchColumn = 603;
constexpr unsigned kIdResetWidths = 604;

// The header of a list without a font.
constexpr int kDefaultHeaderHeight = 22;


// The parent dialog's colours; the application's defaults elsewhere.
COLORREF HeaderBackColor(const QWidget* header) {
    // Only the direct parent is looked at. A header without a parent also gets the default, since
    // dynamic_cast of null gives null.
    if (auto* dialog = dynamic_cast<const CPDialog*>(header->parentWidget())) return dialog->GetBackColor();
    return CPDialog::GetDefaultDialogBackColor();
}

COLORREF HeaderTextColor(const QWidget* header) {
    if (auto* dialog = dynamic_cast<const CPDialog*>(header->parentWidget())) return dialog->GetTextColor();
    return CPDialog::GetDefaultDialogTextColor();
}

// A line from one point to another without the end point, as the
// platform's line drawing has it; lines are horizontal or vertical.
class LinePen {
public:
    // The pen is set on the shared painter here, not when a line is drawn. Creating a second
    // LinePen therefore recolours the first one too, so finish the lines of one before
    // constructing the next.
    LinePen(QPainter& painter, COLORREF colour) : m_painter(painter) { m_painter.setPen(QPen(ToQColor(colour), 1)); }
    void MoveTo(int x, int y) {
        m_x = x;
        m_y = y;
    }
    void LineTo(int x, int y) {
        if (x != m_x || y != m_y) {
            // Steps back one pixel towards the start: from (0,5) to (10,5) covers x 0 to 9, and
            // from (10,5) to (0,5) covers x 10 down to 1. A line of no length draws nothing.
            const int ex = x == m_x ? x : (x > m_x ? x - 1 : x + 1);
            const int ey = y == m_y ? y : (y > m_y ? y - 1 : y + 1);
            m_painter.drawLine(m_x, m_y, ex, ey);
        }
        // The end point left out becomes the start of the next line, so the corners of a chain are
        // filled and only its very last point stays unpainted.
        MoveTo(x, y);
    }

private:
    QPainter& m_painter;
    int m_x = 0;
    int m_y = 0;
};

// Draws one column; returns its right edge.
int DrawColumn(QPainter& painter, const CPColumn& column, int index, const QFont& font, bool isSortColumn, bool flat,
               bool noEllipsis, COLORREF back, COLORREF text) {
    const CRect& r = column.GetRect();
    painter.fillRect(ToQRect(r), ToQColor(back));
    if (!flat) {
        LinePen light(painter, GetSysColor(COLOR_BTNHIGHLIGHT));
        light.MoveTo(r.left, r.bottom - 1);
        light.LineTo(r.left, r.top);
        light.LineTo(r.right, r.top);
        LinePen shadow(painter, GetSysColor(COLOR_BTNSHADOW));
        shadow.MoveTo(r.left + 1, r.bottom - 1);
        shadow.LineTo(r.right - 1, r.bottom - 1);
        shadow.LineTo(r.right - 1, r.top - 1);
        // This line runs on r.right and r.bottom, one pixel outside the highlight and shadow. The
        // next column starts at right + 1, so it fills the pixel between the two.
        LinePen dark(painter, GetSysColor(COLOR_3DDKSHADOW));
        dark.MoveTo(r.left, r.bottom);
        dark.LineTo(r.right, r.bottom);
        dark.LineTo(r.right, r.top - 1);
    }
    CRect textRect(r.left + ((flat && index == 0) ? 0 : 3), r.top + 3, r.right - 3, r.bottom - 3);
    const QFontMetrics metrics(font);
    const QString title = ToQString(column.GetTitle());
    const QImage* mark = nullptr;
    if (isSortColumn && column.IsSortable() && column.GetSortMark() != kSortNone) {
        mark = &SortMarkImage(column.GetSortMark() == kSortDescending);
        const int titleWidth = metrics.horizontalAdvance(title);
        // Shrinks the text to the title so the mark can follow it. The 13 pixels are the gap of 11
        // used below plus 2 at the end. With a text area from 3 to 97 and a mark 8 wide, a title
        // of 40 ends at 44 and the mark starts at 55; a long title is cut at 76 and the mark
        // covers 87 to 95. As only the left edge is kept, a short right-aligned or centred title
        // moves left while it carries the mark.
        textRect.right = textRect.left + std::min(titleWidth + 1, textRect.right - mark->width() - textRect.left - 13);
    }
    const Qt::Alignment h = column.GetAlignment() == kColumnAlignRight    ? Qt::AlignRight
                            : column.GetAlignment() == kColumnAlignCenter ? Qt::AlignHCenter
                                                                          : Qt::AlignLeft;
    const QRect tr = ToQRect(textRect);
    // In a very narrow column the room left beside the mark can be negative, hence the floor of 0
    // for the width.
    const QString shown = noEllipsis ? title : metrics.elidedText(title, Qt::ElideRight, std::max(0, tr.width()));
    painter.save();
    painter.setClipRect(tr);
    painter.setFont(font);
    painter.setPen(ToQColor(text));
    // A title's "&" marks its access letter (underlined; "&&" is a plain "&").
    painter.drawText(tr, int(h | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic), shown);
    // The clip has to go before the mark is drawn, because the mark lies to the right of the text
    // rectangle and would be cut away.
    painter.restore();
    if (mark) {
        DrawTransparent(painter, textRect.right + 11, textRect.top + (textRect.Height() - mark->height()) / 2, mark->width(),
                        mark->height(), *mark, kMagenta);
    }
    return r.right;
}

}  // namespace

// ---------------------------------------------------------------------------
// Free helpers

std::vector<HeaderMenuEntry> BuildHeaderMenu(const CPColumn& column, unsigned style, bool defaultWidths) {
    std::vector<HeaderMenuEntry> menu;
    // An entry left at its defaults stands for a separator; OnRButtonDown recognises it by command
    // 0.
    auto separator = [&menu] {
        if (!menu.empty()) menu.push_back(HeaderMenuEntry{});
    };
    // A column that cannot be sorted gets neither the sort entries nor the search entry, so its
    // menu holds just the width reset.
    if (column.IsSortable()) {
        menu.push_back({ID_HEADER_SORT_ASCENDING, LoadResString(kIdSortAscending), true, column.GetSortMark() == kSortAscending});
        menu.push_back(
            {ID_HEADER_SORT_DESCENDING, LoadResString(kIdSortDescending), true, column.GetSortMark() == kSortDescending});
        if (!(style & LHS_NOSEARCH)) {
            separator();
            const CString title = StripAmpersands(column.GetTitle());
            menu.push_back({ID_HEADER_SEARCH, FormatText(LoadResString(kIdSearchColumn).c_str(), title.c_str()), true, false});
        }
        separator();
    }
    // Greyed while the widths are still the proportional ones, as there is nothing to restore.
    menu.push_back({ID_HEADER_RESET_WIDTHS, LoadResString(kIdResetWidths), !defaultWidths, false});
    return menu;
}

// Returns the full sort record behind a notification head, or null if the code or the sender does
// not match. The result points into the sender's record, which SortNotify keeps on its stack, so
// use it only while handling the notification.
const ListHeaderSortNotify* AsSortNotify(const PNotifyHeader& header) {
    // The record begins with its head; a header sends it for itself and
    // for its list.
    if (header.code != kListHeaderSortCode || !header.wnd) return nullptr;
    if (!dynamic_cast<CPListHeader*>(header.wnd) && !dynamic_cast<CPBaseList*>(header.wnd)) return nullptr;
    return reinterpret_cast<const ListHeaderSortNotify*>(&header);
}

// The value is a negative pixel size, so subtracting it adds the font's size: -12 gives 11 + 12 =
// 23. Zero means no font.
int HeaderHeightForFont(int fontHeightValue) {
    return fontHeightValue == 0 ? kDefaultHeaderHeight : 11 - fontHeightValue;
}

// A font set in points reports a pixel size of -1 and is converted instead: 9 points at 96 dpi
// give 9 * 96 / 72 = 12, returned as -12.
int FontHeightValue(const QFont& font, int dpi) {
    if (font.pixelSize() > 0) return -font.pixelSize();
    return -static_cast<int>(std::lround(font.pointSizeF() * dpi / 72.0));
}

QFont FontForCellHeight(const QString& family, int heightValue, bool bold) {
    QFont font(family);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    // Starts with the cell height as pixel size and goes down until the measured height, ascent
    // and descent included, fits the cell. The floor of 1 keeps the size valid for a zero or
    // negative height.
    int pixels = std::max(1, heightValue);
    font.setPixelSize(pixels);
    while (pixels > 1 && QFontMetrics(font).height() > heightValue) font.setPixelSize(--pixels);
    return font;
}

// ---------------------------------------------------------------------------
// Construction

CPListHeader::CPListHeader(ListColumnSpan description)
    : m_description(description.data()), m_descriptionSize(description.size()) {
    // Without tracking, move events come only while a button is held, and the cursor could not
    // change over a border before the drag starts.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    const int scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Assumes a visible scroll bar until a list is attached and FollowScrollBar finds the real
    // state.
    m_columns.SetReserve(scrollBar + 5);
}

// The line over the list is a child of the list's widget, so it would outlive the header if it
// were not removed here.
CPListHeader::~CPListHeader() { RemoveDragLine(); }

void CPListHeader::SetList(CPBaseList* list) {
    // The filter comes off the former list's bar first, so that its showing and hiding no longer
    // moves these columns. Passing null just detaches; the reserve then stays as it was.
    if (m_listBar) m_listBar->removeEventFilter(this);
    m_listBar = nullptr;
    m_list = list;
    auto* area = list ? qobject_cast<QAbstractScrollArea*>(list->GetWnd()) : nullptr;
    if (!area || !area->verticalScrollBar()->parentWidget()) return;
    // Qt shows and hides the box that holds the bar, not the bar itself.
    m_listBar = area->verticalScrollBar()->parentWidget();
    m_listBar->installEventFilter(this);
    FollowScrollBar();
}

void CPListHeader::FollowScrollBar() {
    // isHidden tells whether the box itself was hidden. isVisible would also be false while the
    // window around it is not yet shown, and the room for the bar would be lost.
    const bool shown = m_listBar && !m_listBar->isHidden();
    const int breadth = shown ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    const int reserve = breadth + 5;
    const int former = m_columns.GetReserve();
    if (reserve == former) return;
    m_columns.SetReserve(reserve);
    if (m_columns.GetColumnCount() == 0) return;
    // As if the header had grown by the room the bar gave back (or shrunk
    // by the room it takes).
    const int lastWidth = m_columns.GetLastWidth();
    // With a bar 17 wide that disappears, the reserve falls from 22 to 5, and a header 300 wide is
    // laid out as if it had become 317.
    m_columns.ResizeColumns(ClientRect(), lastWidth + former - reserve);
    // The width passed above was not the real one. The true client width goes back so that the
    // next size change is measured from it.
    m_columns.SetLastWidth(lastWidth);
    update();
    if (m_list) m_list->Invalidate(true);
}

bool CPListHeader::eventFilter(QObject* watched, QEvent* event) {
    // These two events report a change of the box's own shown state, even inside a hidden window,
    // which matches the isHidden test in FollowScrollBar. The event is not swallowed.
    if (watched == m_listBar && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        FollowScrollBar();
    return QWidget::eventFilter(watched, event);
}

bool CPListHeader::BuildColumns(ListColumnSpan description) {
    m_iteration = 0;
    if (!m_columns.BuildColumns(description)) return false;
    // Only the address and size are kept, and Create builds from them again, so the table must
    // stay alive until then. A description that yields no column leaves the former one in place.
    m_description = description.data();
    m_descriptionSize = description.size();
    return true;
}

bool CPListHeader::Create(const QRect& rect, QWidget* parent, int id) {
    // Built before the parent and geometry are set, so a failure leaves the widget where it was.
    if (!BuildColumns(ListColumnSpan(m_description, m_descriptionSize))) return false;
    setParent(parent);
    setGeometry(rect);
    SetCtrlIdOf(this, id);
    m_columns.ResizeColumns(ClientRect(), -1);
    // Gives the first real size change a width to measure from.
    m_columns.SetLastWidth(rect.width());
    MakeFonts(rect.height());
    // Needed because Qt hides a widget when its parent is set.
    show();
    return true;
}

// Picks the title and sort fonts for a header height. A height of 23 gives cells of 16, or 14 for
// the sort column with LHS_SMALLSORTFONT. The height members keep these values even when the fonts
// are reduced below.
void CPListHeader::MakeFonts(int height) {
    m_titleFontHeight = height - 7;
    m_sortFontHeight = m_titleFontHeight - ((m_style & LHS_SMALLSORTFONT) ? 2 : 0);
    const QString family = QApplication::font().family();
    m_titleFont = FontForCellHeight(family, m_titleFontHeight, m_boldTitles);
    m_sortFont = FontForCellHeight(family, m_sortFontHeight, m_boldTitles);
    // The header's height is made for the list's font, and a face of fixed
    // sizes shows the titles in that font's size. A scalable face grows to
    // the whole height instead: larger than the list's rows, its accents and
    // descenders cut at the header's edges. The titles take the list's size
    // at most; the sort column's font stays as much lower.
    if (const QWidget* list = m_list ? m_list->GetWnd() : nullptr) {
        // QFontInfo gives the size really used, also for a list font set in points, where QFont's
        // own pixelSize is -1.
        const int listPixels = QFontInfo(list->font()).pixelSize();
        if (listPixels > 0 && m_titleFont.pixelSize() > listPixels) {
            const int lower = m_titleFont.pixelSize() - m_sortFont.pixelSize();
            m_titleFont.setPixelSize(listPixels);
            m_sortFont.setPixelSize(std::max(1, listPixels - lower));
        }
    }
}

// Puts the header where a placeholder control stands, with its position, width, id and text, but
// with the height the list's font asks for. Returns false, with the placeholder untouched, if
// there is none or no columns can be built.
bool CPListHeader::TakeOverPlaceholder(int placeholderId, QWidget* parent) {
    if (!parent) return false;
    auto* dialog = dynamic_cast<CPDialog*>(parent);
    QWidget* placeholder = nullptr;
    if (dialog) {
        placeholder = dialog->GetDlgItem(placeholderId);
    } else {
        for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (GetCtrlIdOf(child) == placeholderId) placeholder = child;
        }
    }
    if (!placeholder || placeholder == this) return false;
    const QRect rect(placeholder->geometry().topLeft(), QSize(placeholder->width(), GetHeaderHeight()));
    // Read now because the placeholder is gone by the time the titles are set, and they can be set
    // only once Create has made the columns.
    const CString titles = GetWindowText(placeholder);
    if (!Create(rect, parent, placeholderId)) return false;
    if (dialog) {
        // The dialog's registry takes the header in the placeholder's
        // place (id, tab position, z-order) and lets the placeholder go.
        dialog->SubclassCtrl(placeholderId, this, true);
        setGeometry(rect);
        show();
    } else {
        // Placed directly beneath the placeholder, the header takes over its z-order once that is
        // deleted. This needs both to have the same parent, which Create has seen to.
        stackUnder(placeholder);
        delete placeholder;
    }
    SetColumnTitles(titles);
    return true;
}

// Flags are only added. LHS_SMALLSORTFONT is read in MakeFonts, so it has to be set before Create;
// the paint and menu flags work at any time.
void CPListHeader::AddStyleFlags(unsigned flags) {
    m_style |= flags;
    update();
}

void CPListHeader::SetFonts(const QFont& title, const QFont& sortColumn) {
    m_titleFont = title;
    m_sortFont = sortColumn;
    update();
}

CRect CPListHeader::ClientRect() const { return CRect(0, 0, width(), height()); }

int CPListHeader::GetHeaderHeight() const {
    QWidget* list = m_list ? m_list->GetWnd() : nullptr;
    if (!list) return kDefaultHeaderHeight;
    const QScreen* screen = list->screen();
    // Falls back to 96 dpi if the list has no screen.
    const int dpi = screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
    return HeaderHeightForFont(FontHeightValue(list->font(), dpi));
}

void CPListHeader::SetColumnTitles(const CString& titles) {
    m_titles = titles;
    m_columns.SetColumnTitles(titles);
    setWindowTitle(ToQString(titles));
    update();
}

// ---------------------------------------------------------------------------
// Columns

bool CPListHeader::GetNextColumn(CPColumn*& column) {
    // The position is not rewound at the end, so further calls keep returning false until it is
    // reset, as BuildColumns does.
    column = m_columns.GetColumn(m_iteration);
    if (!column) return false;
    ++m_iteration;
    return true;
}

int CPListHeader::InsertColumn(const CString& title, int alignment, bool resizable, bool sortable, int widthShare,
                               const CRect& rect) {
    return m_columns.InsertColumn(title, alignment, resizable, sortable, widthShare, rect);
}

int CPListHeader::AddTitleColumn(const CString& title) { return m_columns.AddTitleColumn(title); }

bool CPListHeader::DeleteColumn(int column) {
    const bool deleted = m_columns.DeleteColumn(column);
    if (deleted) update();
    return deleted;
}

void CPListHeader::InvalidateColumn(int column, bool) {
    const CRect r = m_columns.GetColumnRect(column);
    // One pixel more to the right and below, for the dark line DrawColumn puts just outside the
    // rectangle.
    update(ToQRect(r).adjusted(0, 0, 1, 1));
}

int CPListHeader::HitTest(const QPoint& point) const {
    return m_columns.HitTest(CPoint(point.x(), point.y()), ClientRect());
}

void CPListHeader::ResizeColumns(int width) {
    m_columns.ResizeColumns(ClientRect(), width);
    update();
}

void CPListHeader::SetSortColumn(int column, bool descending) {
    if (m_columns.SetSortColumn(column, descending)) update();
}

void CPListHeader::SetColumnLayout(const CString& text) {
    ListSortRequest sort{};
    if (!m_columns.SetColumnLayout(text, ClientRect(), sort)) return;
    update();
    // Sent after the new widths are in place, so a handler that reads the columns sees the
    // finished layout.
    SortNotify(sort.column, sort.mark);
}

// ---------------------------------------------------------------------------
// Sorting and the search box

int CPListHeader::SortNotify(int column, int mark) {
    CPColumn* record = m_columns.GetColumn(column);
    if (!record) return -1;
    // A handler may delete the header, for example by closing its window. Check this guard after
    // each SendNotify before touching a member again.
    QPointer<CPListHeader> self(this);
    QWidget* parent = parentWidget();
    ListHeaderSortNotify n{};
    n.column = column;
    // Only the descending mark sets the flag; kSortNone counts as ascending.
    n.descending = mark == kSortDescending ? 1 : 0;
    n.columnRecord = record;
    n.hdr = PNotifyHeader{this, static_cast<std::uintptr_t>(GetCtrlIdOf(this)), kListHeaderSortCode};
    SendNotify(parent, GetCtrlIdOf(this), n.hdr);
    if (!self) return -1;
    // The same record goes out a second time with the list as sender, so the parent can react to
    // either control's id.
    if (QWidget* list = m_list ? m_list->GetWnd() : nullptr) {
        const int listId = GetCtrlIdOf(list);
        n.hdr = PNotifyHeader{list, static_cast<std::uintptr_t>(listId), kListHeaderSortCode};
        SendNotify(parent, listId, n.hdr);
        if (!self) return -1;
    }
    // The sort column after the handlers have run, which may differ from the one asked for. -1
    // means an unknown column or a header deleted meanwhile.
    return m_columns.GetSortColumn();
}

int CPListHeader::ResendSort(int column) {
    const CPColumn* c = m_columns.GetColumn(column);
    return SortNotify(column, c ? c->GetSortMark() : kSortNone);
}

bool CPListHeader::ShowColumnDialog(int column, char character) {
    if (!m_list) return false;
    // -1 stands for the current sort column.
    if (column == -1) column = m_columns.GetSortColumn();
    const CPColumn* c = m_columns.GetColumn(column);
    if (!c) return false;
    auto* box = new CListHeaderDlg;
    const CRect& r = c->GetRect();
    const QPoint centre = mapToGlobal(QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    if (box->Open(this, m_list, column, centre, StripAmpersands(c->GetTitle()), character)) return true;
    // The box is deleted here only if it did not open; after a successful Open this method keeps
    // no pointer to it.
    delete box;
    return false;
}

// ---------------------------------------------------------------------------
// The menu

std::vector<HeaderMenuEntry> CPListHeader::MenuEntriesAt(const QPoint& point) {
    const int hit = HitTest(point);
    if (hit < 0 || m_menuOff) return {};
    // The low 16 bits hold the column whatever the hit code, so a right click on a border opens
    // the menu of that border's column. It is remembered because OnMenuCommand gets only the
    // command.
    m_menuColumn = hit & 0xFFFF;
    const CPColumn* c = m_columns.GetColumn(m_menuColumn);
    return c ? BuildHeaderMenu(*c, m_style, m_columns.HasDefaultWidths()) : std::vector<HeaderMenuEntry>{};
}

void CPListHeader::OnRButtonDown(const QPoint& point) {
    CRButtonMenu* menu = GetRButtonMenu(this, point.x(), point.y());
    const std::vector<HeaderMenuEntry> entries = MenuEntriesAt(point);
    if (!menu || entries.empty()) return;
    for (const HeaderMenuEntry& entry : entries) {
        if (entry.command == 0) {
            menu->AddSeparator();
        } else {
            menu->AddCommand(entry.text, entry.command, entry.enabled, this, entry.checked ? unsigned(MF_CHECKED) : 0u);
        }
    }
    menu->Track();
}

bool CPListHeader::OnMenuCommand(int command) {
    // Relies on the header's commands forming one unbroken range from sort ascending to reset
    // widths. False tells the caller the command is not the header's; without a list it is taken
    // but does nothing.
    if (command < ID_HEADER_SORT_ASCENDING || command > ID_HEADER_RESET_WIDTHS) return false;
    if (!m_list) return true;
    const CPColumn* c = m_columns.GetColumn(m_menuColumn);
    switch (command) {
        case ID_HEADER_SORT_ASCENDING:
        case ID_HEADER_SORT_DESCENDING:
            if (c && c->IsSortable()) {
                // The menu names the direction outright, whereas a click on the title reverses the
                // current mark.
                SortNotify(m_menuColumn, command == ID_HEADER_SORT_ASCENDING ? kSortAscending : kSortDescending);
            } else {
                MessageBeep();
            }
            break;
        case ID_HEADER_SEARCH: ShowColumnDialog(m_menuColumn, 0); break;
        case ID_HEADER_RESET_WIDTHS:
            if (m_columns.HasDefaultWidths()) break;
            ResizeColumns(-1);
            m_list->Invalidate(true);
            break;
        default: break;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Painting

void CPListHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool flat = IsFlat();
    const CRect client = ClientRect();
    const COLORREF back = HeaderBackColor(this);
    const COLORREF text = HeaderTextColor(this);
    // The list covers the bottom two pixels of a header that is not flat.
    const int eraseBottom = (!flat && m_list) ? client.bottom - 2 : client.bottom;
    painter.fillRect(QRect(0, 0, client.Width(), eraseBottom), ToQColor(back));
    // The frame ends where the column area does. Its two lines at the left and top fill the 2
    // pixels by which the columns are inset.
    const int right = client.right - m_columns.GetReserve();
    if (!flat) {
        const int bottom = client.bottom - 1;
        LinePen shadow(painter, GetSysColor(COLOR_BTNSHADOW));
        shadow.MoveTo(client.left, bottom);
        shadow.LineTo(client.left, client.top);
        // Goes to right + 1 because the end point is left out, so the pixel at right is still
        // covered. The last dark line comes up to just below it.
        shadow.LineTo(right + 1, client.top);
        LinePen dark(painter, GetSysColor(COLOR_3DDKSHADOW));
        dark.MoveTo(client.left + 1, bottom);
        dark.LineTo(client.left + 1, client.top + 1);
        dark.LineTo(right, client.top + 1);
        dark.MoveTo(client.left + 2, bottom);
        dark.LineTo(right, bottom);
        dark.LineTo(right, client.top);
    }
    const int sortColumn = m_columns.GetSortColumn();
    for (int i = 0; i < m_columns.GetColumnCount(); ++i) {
        const bool isSort = i == sortColumn;
        const int edge = DrawColumn(painter, *m_columns.GetColumn(i), i, isSort ? m_sortFont : m_titleFont, isSort, flat,
                                    (m_style & LHS_NOELLIPSIS) != 0, back, text);
        // Columns run from left to right, so all after one that crosses the client's edge are out
        // of sight.
        if (edge > client.right) break;
    }
}

// ---------------------------------------------------------------------------
// Size, mouse and focus

void CPListHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_columns.GetColumnCount() == 0) return;
    // The layout must run while the last width is still the old one: from 300 to 340, user-set
    // widths have 40 pixels to share out. Storing the new width first would make the change 0.
    m_columns.ResizeColumns(ClientRect(), width());
    m_columns.SetLastWidth(width());
}

void CPListHeader::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        OnRButtonDown(point);
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    const int hit = HitTest(point);
    if (hit < 0) return;
    // Takes the packed hit apart: (11 << 16) + 2 is the right edge of column 2.
    const int code = hit >> 16;
    const int column = hit & 0xFFFF;
    if (code == kHitColumn) {
        const CPColumn* c = m_columns.GetColumn(column);
        if (c->IsSortable()) {
            // Negating the mark turns ascending (1) into descending (-1) and back. An unmarked
            // column stays at 0, which SortNotify sends as ascending.
            SortNotify(column, -c->GetSortMark());
        } else {
            MessageBeep();
        }
        return;
    }
    if (!IsFlat() && m_columns.IsDraggableBorder(hit)) StartDrag(hit, point.x());
}

void CPListHeader::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (IsFlat()) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    // During a drag the sizing cursor stays even when the pointer is no longer over a border.
    const bool border = m_dragging || m_columns.IsDraggableBorder(HitTest(point));
    setCursor(border ? Qt::SizeHorCursor : Qt::ArrowCursor);
    if (m_dragging) MoveDragLine(point.x());
}

void CPListHeader::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_dragging) EndDrag(event->position().toPoint().x());
}

void CPListHeader::focusInEvent(QFocusEvent*) {
    // Focus given to the header from code is handed on, so the keyboard stays with the list.
    if (m_list) m_list->SetFocus();
}

void CPListHeader::StartDrag(int hit, int x) {
    const int code = hit >> 16;
    const int column = hit & 0xFFFF;
    // The left edge of column 3 and the right edge of column 2 are the same border; both give 2,
    // the column to its left.
    m_dragColumn = code == kHitLeftEdge ? column - 1 : column;
    m_dragEdge = code;
    const CPColumn* left = m_columns.GetColumn(m_dragColumn);
    const CPColumn* right = m_columns.GetColumn(m_dragColumn + 1);
    if (!left || !right) return;
    m_dragging = true;
    // The line may move only between these limits: with a minimum of 5, a left column starting at
    // 20 and a right one ending at 200 give 25 to 195.
    m_dragMin = left->GetRect().left + GetMinColumnWidth();
    m_dragMax = right->GetRect().right - GetMinColumnWidth();
    // Keeps moves and the release coming here when the pointer leaves the header.
    grabMouse(Qt::SizeHorCursor);
    MoveDragLine(x);
}

void CPListHeader::MoveDragLine(int x) {
    // std::clamp needs its lower bound not above the upper one. For two columns that together run
    // only from 20 to 28, the limits would be 25 and 23, so the line is held at 25.
    x = std::clamp(x, m_dragMin, std::max(m_dragMin, m_dragMax));
    if (x == m_dragLine && m_headerLine) return;
    // Stored before the check for a list, because EndDrag takes its position from here even if no
    // line is shown.
    m_dragLine = x;
    if (!m_list) return;
    // A one-pixel line over the header and the list; moving or removing it
    // repaints what lay beneath.
    const QColor colour = ToQColor(GetSysColor(COLOR_WINDOWTEXT));
    auto makeLine = [&colour](QWidget* parent) {
        auto* line = new QWidget(parent);
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->setAutoFillBackground(true);
        QPalette p = line->palette();
        p.setColor(QPalette::Window, colour);
        line->setPalette(p);
        return line;
    };
    if (!m_headerLine) m_headerLine = makeLine(this);
    m_headerLine->setGeometry(x, 0, 1, height());
    m_headerLine->show();
    m_headerLine->raise();
    QWidget* list = m_list->GetWnd();
    QWidget* client = list;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(list)) client = area->viewport();
    if (client) {
        if (!m_listLine) m_listLine = makeLine(client);
        // Header and list have separate coordinates, so x goes through the window that holds both.
        const int listX = client->mapFrom(window(), mapTo(window(), QPoint(x, 0))).x();
        m_listLine->setGeometry(listX, 0, 1, client->height());
        m_listLine->show();
        m_listLine->raise();
    }
}

// Also works when no drag took place, since deleting null does nothing; the destructor depends on
// that.
void CPListHeader::RemoveDragLine() {
    delete m_headerLine.data();
    delete m_listLine.data();
    m_dragLine = -1;
}

void CPListHeader::EndDrag(int x) {
    releaseMouse();
    setCursor(Qt::ArrowCursor);
    // The last line position decides, not the release point, so the border lands where the line
    // was seen. It must be read before RemoveDragLine sets it back to -1.
    const int lineX = m_dragLine == -1 ? x : m_dragLine;
    const int target = std::clamp(lineX, m_dragMin, std::max(m_dragMin, m_dragMax));
    // The columns change only here; while dragging, just the line moves, and header and list are
    // repainted once at the end.
    m_columns.EndBorderDrag(m_dragColumn, target);
    update();
    RemoveDragLine();
    if (m_list) m_list->Invalidate(true);
    m_dragging = false;
    m_dragColumn = -1;
    m_dragEdge = -1;
}
