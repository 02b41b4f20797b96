// The columns of a list header and their geometry, without a window: the
// column description a list's owner supplies, the column records, the
// proportional and the user-set layouts with their minimum-width pass, the
// one-line layout text and the hit test. CPListHeader (ListHeader.h) paints
// and drives one CListHeaderColumns.
//
// Geometry is in header client pixels. A column runs from rect.left to
// rect.right; the next column starts one pixel after the previous one's
// right edge. The column area starts 2 pixels in from the client's left and
// top and ends the scroll-bar reserve before the client's right edge, so
// that the columns line up with the list's cells beside its scroll bar.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/CString.h"
#include "platform/Geometry.h"

// Alignment of a column's title and cells.
enum ListColumnAlign : int {
    kColumnAlignLeft = 0,
    kColumnAlignCenter = 1,
    kColumnAlignRight = 2,
    kEndOfColumns = -1,  // ends a column description
};

// Sort mark of a column.
enum ListSortMark : int { kSortNone = 0, kSortAscending = 1, kSortDescending = -1 };

// One entry of a column description: a static table supplied by the list's
// owner, ended by its last entry or by one whose alignment is kEndOfColumns.
struct ListColumnDesc {
    int alignment;
    int widthShare;           // percent of the column area
    bool resizable;           // takes part in width changes
    bool sortable;            // a click or the menu may sort by it
    int reserved = 0;
    const char* title = nullptr;      // null: the titles come from elsewhere
    const char* extraText = nullptr;  // kept with the column
    short extraValue = 0;             // kept with the column; 0 keeps 1
};

using ListColumnSpan = std::span<const ListColumnDesc>;

// Codes of a header hit test: (code << 16) + column.
enum ListHeaderHit : int { kHitColumn = 1, kHitLeftEdge = 10, kHitRightEdge = 11 };

class CPColumn {
public:
    CPColumn() = default;
    explicit CPColumn(const CString& title) : m_title(title) {}

    // Everything but the two texts back to the defaults.
    void Reset();
    // left = x, top and bottom from the area, width = area width x share /
    // 100; returns the width.
    int Layout(int x, const CRect& area);
    // left = x, the width grown by extra; returns the width.
    int MoveAndWiden(int x, int extra);
    int SetPosition(int x, int width);
    // kHitLeftEdge for x from left to left + 1, kHitRightEdge for x from
    // right - 2 to right, kHitColumn inside the rectangle, else 0.
    int HitTest(const CPoint& point) const;

    bool IsSortable() const { return m_sortable; }
    void SetSortable(bool sortable) { m_sortable = sortable; }
    const CString& GetTitle() const { return m_title; }
    void SetTitle(const CString& title) { m_title = title; }
    const CString& GetExtraText() const { return m_extraText; }
    void SetExtraText(const CString& text) { m_extraText = text; }
    int GetExtraValue() const { return m_extraValue; }
    void SetExtraValue(int value) { m_extraValue = value; }
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    int GetWidth() const { return m_rect.right - m_rect.left; }
    int GetWidthShare() const { return m_widthShare; }
    void SetWidthShare(int share) { m_widthShare = share; }
    bool IsResizable() const { return m_resizable; }
    void SetResizable(bool resizable) { m_resizable = resizable; }
    int GetSortMark() const { return m_sortMark; }
    void SetSortMark(int mark) { m_sortMark = mark; }
    int GetAlignment() const { return m_alignment; }
    void SetAlignment(int alignment) { m_alignment = alignment; }
    // The width a layout text or a border drag set; -1 for none.
    int GetSavedWidth() const { return m_savedWidth; }
    void SetSavedWidth(int width) { m_savedWidth = width; }

private:
    bool m_sortable = true;
    CString m_extraText;
    CString m_title;
    int m_extraValue = 1;
    CRect m_rect;
    int m_widthShare = 0;
    bool m_resizable = true;
    int m_sortMark = kSortNone;
    int m_alignment = kColumnAlignLeft;
    int m_savedWidth = -1;
};

// A sort the layout text asks for: column and mark.
struct ListSortRequest {
    int column;
    int mark;
};

class CListHeaderColumns {
public:
    static constexpr int kMinColumnWidth = 5;

    // reserve: the pixels the column area ends before the client's right
    // edge (the list's scroll bar and a margin).
    explicit CListHeaderColumns(int reserve = 22) : m_reserve(reserve) {}

    int GetReserve() const { return m_reserve; }
    void SetReserve(int reserve) { m_reserve = reserve; }

    // The columns of the description, up to its end or to the entry whose
    // alignment is kEndOfColumns. False when it holds no column (the old
    // columns stay then).
    bool BuildColumns(ListColumnSpan description);
    int GetResizableCount() const { return m_resizableCount; }

    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    // Null for a column that does not exist.
    CPColumn* GetColumn(int column);
    const CPColumn* GetColumn(int column) const;
    // Empty for a column that does not exist.
    CRect GetColumnRect(int column) const;
    int InsertColumn(const CString& title, int alignment, bool resizable, bool sortable, int widthShare, const CRect& rect);
    int AddTitleColumn(const CString& title);
    bool DeleteColumn(int column);
    void RemoveAllColumns();
    // Field i of the tab-separated titles becomes column i's title (a
    // missing field an empty title).
    void SetColumnTitles(const CString& titles);

    // Column area of a client rectangle.
    CRect GetColumnArea(const CRect& client) const;
    // width: the new client width, or -1 for the proportional widths. With
    // set widths the change since the last size is spread over the sharing
    // columns (see the .cpp). Nothing without columns.
    void ResizeColumns(const CRect& client, int width);
    // Called after every size change with the new client width.
    void SetLastWidth(int width) { m_lastWidth = width; }
    int GetLastWidth() const { return m_lastWidth; }
    int GetColumnsRight() const { return m_columnsRight; }
    bool HasDefaultWidths() const { return m_defaultWidths; }

    // Applies a layout text; the sort it asks for, or none when the text
    // does not fit the columns (and nothing changed).
    bool SetColumnLayout(const CString& text, const CRect& client, ListSortRequest& sort);
    CString GetColumnLayout() const;

    int GetSortColumn() const { return m_sortColumn; }
    // The old sort column's mark goes when the column changes. False for a
    // column that does not exist (nothing changes).
    bool SetSortColumn(int column, bool descending);

    // -1 outside the client rectangle or without columns; else
    // (code << 16) + column with code a ListHeaderHit.
    int HitTest(const CPoint& point, const CRect& client) const;
    // Whether a border hit may be dragged: every edge but the left one of
    // the first column and the right one of the last.
    bool IsDraggableBorder(int hit) const;

    // The end of a border drag: the left column's right becomes x and the
    // right column's left x + 1; the widths count as set from then on.
    void EndBorderDrag(int leftColumn, int x);
    // Restores the proportional widths ("Återställ kolumnbredder").
    void RestoreDefaultWidths(const CRect& client) { ResizeColumns(client, -1); }

private:
    void MinimumWidthPass(const CRect& area);
    void PlaceWithWidths(const CRect& area, const std::vector<int>& widths, bool stretchLast);
    std::vector<int> Widths() const;

    std::vector<std::unique_ptr<CPColumn>> m_columns;
    int m_reserve;
    int m_sortColumn = 0;
    int m_columnsRight = 0;
    bool m_defaultWidths = true;
    int m_lastWidth = 0;
    int m_resizableCount = 0;
};
