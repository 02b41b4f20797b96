// CPListHeader: the column header above a list. It owns the list's columns
// (CListHeaderColumns), paints them with the sort mark of the sort column,
// lets the user drag column borders, asks the list's owner to sort on a
// click on a title, offers a right-button menu (sort ascending, sort
// descending, search in the column, restore the column widths) and keeps
// the one-line layout text with which the owner stores the widths and the
// sort column.
//
// The header never sorts by itself: a click or a menu entry sends a
// ListHeaderSortNotify to the header's parent (CPNotifyTarget::OnNotify),
// first from the header, then from the list; the owner sorts the list, and
// the list's sort sets the header's sort mark (SetSortColumn).
#pragma once

#include <vector>

#include <QFont>
#include <QPointer>
#include <QWidget>

#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/list/ListColumns.h"
#include "uiframework/menus/RButtonMenu.h"

class CPBaseList;

// Style flags of the header (bits 0..4 come from the list and do nothing
// here).
enum ListHeaderStyle : unsigned {
    LHS_NOSEARCH = 0x200,      // no search entry, typing does not open the search box
    LHS_GRIDLINES = 0x400,     // the list draws lines between its columns
    LHS_NOELLIPSIS = 0x800,    // titles are cut without "..."
    LHS_SMALLSORTFONT = 0x2000,  // the sort column's title font is 2 units lower
    LHS_FLAT = 0x4000,         // no frame, edges or border dragging; the list overlaps by 0
};

// The sort request a header sends its parent.
inline constexpr unsigned kListHeaderSortCode = 1;
struct ListHeaderSortNotify {
    PNotifyHeader hdr;  // the sender: the header, then the list
    int column;
    int descending;     // 1 descending, 0 ascending
    CPColumn* columnRecord;
};

// The sort request in a notification record; null for any other record.
const ListHeaderSortNotify* AsSortNotify(const PNotifyHeader& header);

// The commands of the header's menu.
enum ListHeaderCommand : int {
    ID_HEADER_SORT_ASCENDING = 501,
    ID_HEADER_SORT_DESCENDING = 502,
    ID_HEADER_SEARCH = 503,
    ID_HEADER_RESET_WIDTHS = 504,
};

// One entry of the header's menu; command 0 is a separator.
struct HeaderMenuEntry {
    int command = 0;
    CString text;
    bool enabled = true;
    bool checked = false;
};

// The entries of the menu over a column (see the .cpp for the rule).
std::vector<HeaderMenuEntry> BuildHeaderMenu(const CPColumn& column, unsigned style, bool defaultWidths);

// The header height for a list font: 11 minus the font's height value (its
// character height in pixels, negative), 22 without a font (height value 0).
int HeaderHeightForFont(int fontHeightValue);
// The height value of a font on a screen of that many dots per inch: minus
// its character height in pixels (-11 for 8 points at 96 dpi).
int FontHeightValue(const QFont& font, int dpi);
// The font of the family and weight whose cell (ascent + descent) is at
// most heightValue pixels.
QFont FontForCellHeight(const QString& family, int heightValue, bool bold);

class CPListHeader : public QWidget, public CPCommandTarget {
public:
    // The description is a static table the header keeps a pointer to.
    explicit CPListHeader(ListColumnSpan description);
    ~CPListHeader() override;

    // Builds the columns and becomes a visible child of the parent with the
    // control id, laid out with the proportional widths; the title fonts
    // follow from the height. False when the description holds no column.
    virtual bool Create(const QRect& rect, QWidget* parent, int id);
    // Tab-separated titles; the whole text also becomes the window text.
    virtual void SetColumnTitles(const CString& titles);
    virtual int GetColumnsRight() const { return m_columns.GetColumnsRight(); }
    // 11 minus the height value of the list's font; 22 without a list.
    virtual int GetHeaderHeight() const;
    virtual int GetMinColumnWidth() const { return CListHeaderColumns::kMinColumnWidth; }

    bool BuildColumns(ListColumnSpan description);
    // Takes the place of the parent's control with the id (its rectangle at
    // the header's height, its z-position, id and text, which become the
    // titles); the control goes. False when there is no such control.
    bool TakeOverPlaceholder(int placeholderId, QWidget* parent);

    // Owner set-up, before Create or TakeOverPlaceholder.
    void SetStyleFlags(unsigned flags) { m_style = flags; }
    void AddStyleFlags(unsigned flags);
    unsigned GetStyleFlags() const { return m_style; }
    bool IsFlat() const { return (m_style & LHS_FLAT) != 0; }
    // The list below the header. While the list shows no vertical scroll
    // bar, the columns take the bar's room too (they end 5 pixels before
    // the right edge instead of the bar's breadth and 5): a short list's
    // header reaches over all of it.
    void SetList(CPBaseList* list);
    CPBaseList* GetList() const { return m_list; }
    void SetMenuOff(bool off) { m_menuOff = off; }
    bool IsMenuOff() const { return m_menuOff; }
    void SetBoldTitles(bool bold) { m_boldTitles = bold; }

    // Layout text: "count;sort column;mark" and, with set widths, one width
    // per column. A text that does not fit the columns is ignored; one that
    // fits is followed by a sort request.
    void SetColumnLayout(const CString& text);
    CString GetColumnLayout() const { return m_columns.GetColumnLayout(); }
    void SetSortColumn(int column, bool descending);
    int GetSortColumn() const { return m_columns.GetSortColumn(); }
    // width: the client width, or -1 for the proportional widths.
    void ResizeColumns(int width);
    bool HasDefaultWidths() const { return m_columns.HasDefaultWidths(); }

    // Sends the sort request for the column (mark -1: descending) to the
    // parent, from the header and then from the list; the answer is the
    // sort column after the sends, -1 for a column that does not exist.
    int SortNotify(int column, int mark);
    int ResendSort(int column);
    // Opens the search box over the column (-1: the sort column), with a
    // first character (0: none). False without a list or column.
    bool ShowColumnDialog(int column, char character);

    // (code << 16) + column for a client point, -1 for none.
    int HitTest(const QPoint& point) const;
    void InvalidateColumn(int column, bool erase);
    int InsertColumn(const CString& title, int alignment, bool resizable, bool sortable, int widthShare, const CRect& rect);
    int AddTitleColumn(const CString& title);
    bool DeleteColumn(int column);
    CPColumn* GetColumn(int column) { return m_columns.GetColumn(column); }
    CRect GetColumnRect(int column) const { return m_columns.GetColumnRect(column); }
    int GetColumnCount() const { return m_columns.GetColumnCount(); }
    // Iteration over the columns in order.
    void GetFirstColumnPosition() { m_iteration = 0; }
    bool GetNextColumn(CPColumn*& column);
    bool IsColumnEnd() const { return m_iteration >= GetColumnCount(); }
    const CListHeaderColumns& GetColumns() const { return m_columns; }
    CListHeaderColumns& GetColumns() { return m_columns; }

    void SetFonts(const QFont& title, const QFont& sortColumn);
    const QFont& GetTitleFont() const { return m_titleFont; }
    const QFont& GetSortFont() const { return m_sortFont; }
    // The height values the title fonts were made with.
    int GetTitleFontHeight() const { return m_titleFontHeight; }
    int GetSortFontHeight() const { return m_sortFontHeight; }

    // The right-button menu over a client point: the shared menu prepared
    // there, with the entries of the column under the point (none over no
    // column or with the menu off), shown.
    void OnRButtonDown(const QPoint& point);
    std::vector<HeaderMenuEntry> MenuEntriesAt(const QPoint& point);
    int GetMenuColumn() const { return m_menuColumn; }
    // A command of the menu (ListHeaderCommand) for the menu column; true
    // when it is one of the header's.
    bool OnMenuCommand(int command) override;

    // Border dragging.
    bool IsDragging() const { return m_dragging; }
    int GetDragLine() const { return m_dragLine; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The columns follow the list's vertical scroll bar as it comes and goes.
    void FollowScrollBar();
    CRect ClientRect() const;
    void StartDrag(int hit, int x);
    void MoveDragLine(int x);
    void RemoveDragLine();
    void EndDrag(int x);
    void MakeFonts(int height);

    const ListColumnDesc* m_description;
    size_t m_descriptionSize;
    CListHeaderColumns m_columns;
    int m_iteration = 0;
    unsigned m_style = 0;
    CPBaseList* m_list = nullptr;
    // The box of the list's vertical scroll bar (shown with the bar).
    QPointer<QWidget> m_listBar;
    bool m_menuOff = false;
    bool m_boldTitles = false;
    CString m_titles;
    QFont m_titleFont;
    QFont m_sortFont;
    int m_titleFontHeight = 0;
    int m_sortFontHeight = 0;

    bool m_dragging = false;
    int m_dragColumn = -1;  // the left column of the dragged border
    int m_dragEdge = -1;    // kHitLeftEdge or kHitRightEdge
    int m_dragLine = -1;
    int m_dragMin = 0;
    int m_dragMax = 0;
    QPointer<QWidget> m_headerLine;
    QPointer<QWidget> m_listLine;
    int m_menuColumn = -1;
};
