// CPBaseList: the column half of the program's lists. A list control
// derives from its Qt list widget and from CPBaseList and implements the
// list primitives below; CPBaseList adds the column header above the list
// (CPListHeader), the title tip that shows a cut-off cell in full
// (CPTitleTip), re-sorting by the header's sort column and the position
// bookkeeping of the type-ahead search (CListSearchBase). It holds no window
// of its own.
//
// Coordinates called "list client" are those of the widget the items are
// drawn on (the viewport of a scroll area).
#pragma once

#include <QPointer>
#include <QRect>

#include "uiframework/list/ListColumns.h"
#include "uiframework/list/ListSearchBase.h"
#include "uiframework/list/TitleTip.h"

class QWidget;
class CPListHeader;

class CPBaseList : public CListSearchBase {
public:
    CPBaseList() = default;
    // Deletes the header window; the tip stops being the current one.
    ~CPBaseList() override;
    CPBaseList(const CPBaseList&) = delete;
    CPBaseList& operator=(const CPBaseList&) = delete;

    // CListSearchBase: the position before a search and back to it.
    void BeginSearch() override;
    void EndSearch() override;

    // Sorts by the column: a column that is not sortable is left alone;
    // otherwise the header gets the sort mark and the entries are ordered by
    // SortListRecords (ListSort.h), the current entry kept at its distance
    // from the top.
    virtual void SortByColumn(int column, bool descending) = 0;

    // The list primitives --------------------------------------------------
    // The list widget.
    virtual QWidget* GetWnd() const = 0;
    virtual void Invalidate(bool erase) = 0;
    // The list client rectangle.
    virtual QRect GetClientRect() const = 0;
    virtual void SetFocus() = 0;
    virtual int GetCurSel() const = 0;
    virtual int GetCaretIndex() const = 0;
    virtual int GetTopIndex() const = 0;
    virtual void SetTopIndex(int item) = 0;
    // The list client height over the height of the top item; 0 when that
    // height is 0.
    virtual int GetVisibleItemCount() const;
    // The item's rectangle in list client coordinates; -1 on failure.
    virtual int GetItemRect(int item, QRect& rect) const = 0;
    virtual void SetSel(int item, bool on) = 0;
    virtual void SetCurSel(int item) = 0;
    virtual void SetCaretIndex(int item, bool scroll) = 0;
    // False switches the header's right-button menu off.
    virtual bool AllowsHeaderMenu() const { return true; }
    // The text of one field of one item.
    virtual CString GetColumnText(int item, int column) const = 0;
    // Gives the list a vertical scroll bar (when needed) and repaints it.
    virtual void PrepareListStyle();

    // The header ------------------------------------------------------------
    // Bits 0..4 of new flags that are all 0 keep the old ones (bit 0 when
    // those are 0 too); the header gets the flags or-ed into its own.
    // Returns the former flags.
    unsigned SetHeaderStyle(unsigned flags);
    unsigned GetHeaderStyle() const { return m_headerStyle; }
    // A header in place of the dialog's placeholder control, whose text
    // holds the titles separated by tabs; the list moves below it.
    bool CreateHeader(int placeholderId, ListColumnSpan description);
    // A new header laid over the list's top edge; the list stays.
    bool CreateHeaderOver(const CString& titles, ListColumnSpan description);
    // A new header above the list; the list moves down and shrinks by the
    // header's height less the 2-pixel overlap.
    bool CreateHeaderAbove(ListColumnSpan description);
    CPListHeader* GetHeader() const { return m_header; }

    bool DeleteColumn(int column);
    int AddColumn(const CString& title, int alignment, bool resizable, bool sortable, int widthShare);
    void SetColumns(ListColumnSpan description);
    void SetColumns(const CString& titles, ListColumnSpan description);
    void RelayoutColumns();
    void SetColumnTitles(const CString& titles);
    void SetColumnLayout(const CString& layout);
    CString GetColumnLayout() const;
    int GetSortColumn() const;
    void GetSortColumn(int& column, bool& descending) const;
    void SetSortColumn(int column, bool descending);
    // Keeps the header on the list's left edge at the list's width.
    void RepositionHeader();
    // Sorts again by the header's sort column.
    void Resort();

    // Title tip and cell hits -----------------------------------------------
    // On mouse moves (list client point): a cut-off cell under the mouse
    // shows its text in the tip.
    void TrackTitleTip(const QPoint& point);
    // The item under the point with the cell's rectangle, column and the
    // tip's alignment code (3 left, -1 right, 0 centred); -1 for no cell.
    int HitTestCell(const QPoint& point, CRect& rect, int& column, int& alignCode) const;
    CPTitleTip& GetTitleTip() { return m_titleTip; }

protected:
    // The type-ahead search of the lists' Search, over count items: with a
    // text, from the current item (selection or caret) on, wrapping, the
    // first item whose field in the column begins with the text (without
    // regard to case) becomes the selection (single selection) or the caret;
    // no match, or no items, beeps and changes nothing. An empty text clears
    // the selection of a single-selection list. Returns the item found,
    // kSearchCleared, or kSearchNotFound; the list tells its parent of a
    // selection change unless nothing was found.
    static constexpr int kSearchNotFound = -1;
    static constexpr int kSearchCleared = -2;
    int TypeAheadSearch(int column, const CString& text, int count);

    // The widget the items are drawn on (the viewport of a scroll area).
    QWidget* GetClientWidget() const;
    // Moves the list's top to the header's bottom less the overlap.
    void PlaceBelowHeader(bool keepBottom);
    // Header object with this list's style, bold flag and menu setting.
    CPListHeader* MakeHeader(ListColumnSpan description);
    // A new header over the list's top edge with a free control id; null
    // when it could not be made.
    CPListHeader* CreateHeaderAtListTop(ListColumnSpan description);
    void AdoptHeader(CPListHeader* header);

    int m_savedSelection = -1;
    int m_savedTop = 0;
    bool m_singleSelection = true;
    bool m_boldHeader = false;
    bool m_alternateShading = true;
    unsigned m_headerStyle = 0;

private:
    QPointer<CPListHeader> m_header;
    CPTitleTip m_titleTip;
};
