/*
 * Keeps the columns of a list header and works out their rectangles, hits, sort marks and saved
 * layout text, without drawing anything or touching a window. BuildColumns fills the set, and
 * ResizeColumns then gives the columns their places inside the client rectangle. The flag
 * m_defaultWidths chooses how: by percentage shares while it is set, by adjusting the present
 * widths once EndBorderDrag or a layout text with widths has cleared it. Both ways, and
 * SetColumnLayout too, finish with MinimumWidthPass. Neighbouring columns are kept one pixel apart
 * throughout.
 */
#include "uiframework/list/ListColumns.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/format/TextUtil.h"
#include "uiframework/controls/WindowFunctions.h"

// ---------------------------------------------------------------------------
// CPColumn

void CPColumn::Reset() {
    m_sortable = true;
    m_extraValue = 1;
    m_rect = CRect();
    // With a share of 0, Layout gives the column no width.
    m_widthShare = 0;
    m_resizable = true;
    m_sortMark = kSortNone;
    m_alignment = kColumnAlignLeft;
    // -1 stands for no saved width; GetColumnLayout then writes the current one.
    m_savedWidth = -1;
}

// The share is a whole percentage and the division drops the fraction: 33 percent of 250 is 82.
// ResizeColumns gives the lost pixels to the last column.
int CPColumn::Layout(int x, const CRect& area) {
    m_rect.SetRect(x, area.top, x + area.Width() * m_widthShare / 100, area.bottom);
    return GetWidth();
}

int CPColumn::MoveAndWiden(int x, int extra) { return SetPosition(x, GetWidth() + extra); }

int CPColumn::SetPosition(int x, int width) {
    m_rect.left = x;
    m_rect.right = x + width;
    return width;
}

// The edges are tested before the body and regardless of y, so they win where they overlap it. For
// a column from 100 to 180, x 100 and 101 are the left edge, 178 to 180 the right edge, and 102 to
// 177 the body. The right edge includes the gap pixel.
int CPColumn::HitTest(const CPoint& point) const {
    if (point.x >= m_rect.left && point.x <= m_rect.left + 1) return kHitLeftEdge;
    if (point.x >= m_rect.right - 2 && point.x <= m_rect.right) return kHitRightEdge;
    if (point.x >= m_rect.left && point.x < m_rect.right && point.y >= m_rect.top && point.y < m_rect.bottom) return kHitColumn;
    return 0;
}

// ---------------------------------------------------------------------------
// CListHeaderColumns: the columns

bool CListHeaderColumns::BuildColumns(ListColumnSpan description) {
    // A description without columns is refused before anything is cleared, so the present columns
    // survive.
    if (description.empty() || description.front().alignment == kEndOfColumns) return false;
    m_columns.clear();
    m_resizableCount = 0;
    m_sortColumn = 0;
    for (const ListColumnDesc& entry : description) {
        if (entry.alignment == kEndOfColumns) break;
        auto column = std::make_unique<CPColumn>();
        column->SetAlignment(entry.alignment);
        column->SetWidthShare(entry.widthShare);
        column->SetResizable(entry.resizable);
        if (entry.resizable) ++m_resizableCount;
        column->SetSortable(entry.sortable);
        if (entry.title) column->SetTitle(entry.title);
        if (entry.extraText) column->SetExtraText(entry.extraText);
        // 0 counts as not given and leaves the column's own value in place.
        if (entry.extraValue != 0) column->SetExtraValue(entry.extraValue);
        m_columns.push_back(std::move(column));
    }
    return true;
}

CPColumn* CListHeaderColumns::GetColumn(int column) {
    return column >= 0 && column < GetColumnCount() ? m_columns[static_cast<size_t>(column)].get() : nullptr;
}

const CPColumn* CListHeaderColumns::GetColumn(int column) const {
    return column >= 0 && column < GetColumnCount() ? m_columns[static_cast<size_t>(column)].get() : nullptr;
}

CRect CListHeaderColumns::GetColumnRect(int column) const {
    const CPColumn* c = GetColumn(column);
    return c ? c->GetRect() : CRect();
}

// Appends the column and returns its index. The other columns are not moved, so rect stands until
// the next layout.
int CListHeaderColumns::InsertColumn(const CString& title, int alignment, bool resizable, bool sortable, int widthShare,
                                     const CRect& rect) {
    auto column = std::make_unique<CPColumn>(title);
    column->SetAlignment(alignment);
    column->SetResizable(resizable);
    column->SetSortable(sortable);
    column->SetWidthShare(widthShare);
    column->SetRect(rect);
    m_columns.push_back(std::move(column));
    return GetColumnCount() - 1;
}

int CListHeaderColumns::AddTitleColumn(const CString& title) {
    m_columns.push_back(std::make_unique<CPColumn>(title));
    return GetColumnCount() - 1;
}

bool CListHeaderColumns::DeleteColumn(int column) {
    if (!GetColumn(column)) return false;
    // Later columns move down by one index, while the rectangles stay as they are until the
    // columns are laid out again.
    m_columns.erase(m_columns.begin() + column);
    return true;
}

void CListHeaderColumns::RemoveAllColumns() {
    m_columns.clear();
    m_resizableCount = 0;
}

void CListHeaderColumns::SetColumnTitles(const CString& titles) {
    for (int i = 0; i < GetColumnCount(); ++i) m_columns[static_cast<size_t>(i)]->SetTitle(GetField(titles, i, '\t'));
}

// ---------------------------------------------------------------------------
// Layout

CRect CListHeaderColumns::GetColumnArea(const CRect& client) const {
    // A client of 0,0 to 300,20 with a reserve of 16 gives 2,2 to 284,19.
    return CRect(client.left + 2, client.top + 2, client.right - m_reserve, client.bottom - 1);
}

std::vector<int> CListHeaderColumns::Widths() const {
    std::vector<int> widths;
    widths.reserve(m_columns.size());
    for (const auto& c : m_columns) widths.push_back(c->GetWidth());
    return widths;
}

// widths needs one entry per column, in column order. From a left edge of 2, widths 50 and 60 give
// 2 to 52 and 53 to 113. Top and bottom stay; stretchLast then moves only the last right edge to
// the area's.
void CListHeaderColumns::PlaceWithWidths(const CRect& area, const std::vector<int>& widths, bool stretchLast) {
    int x = area.left;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        CPColumn& c = *m_columns[i];
        CRect rect = c.GetRect();
        rect.left = x;
        rect.right = x + widths[i];
        c.SetRect(rect);
        x = rect.right + 1;
    }
    if (stretchLast && !m_columns.empty()) {
        CPColumn& last = *m_columns.back();
        CRect rect = last.GetRect();
        rect.right = area.right;
        last.SetRect(rect);
    }
}

// Passing -1 as width returns to the proportional layout even after borders were dragged; any
// other width keeps the layout in force.
void CListHeaderColumns::ResizeColumns(const CRect& client, int width) {
    if (m_columns.empty()) return;
    const CRect area = GetColumnArea(client);
    if (width == -1 || m_defaultWidths) {
        // The proportional layout: the area less the 1-pixel gaps, shared
        // by the columns' percentages; the last column ends at the area's
        // right edge.
        const int n = GetColumnCount();
        // Equals the area's width less one pixel for each gap between columns. With a client from
        // 0 to 300, no reserve and three columns it is 296; shares of 50, 25 and 25 give 2 to 150,
        // 151 to 225 and 226 to 300.
        const int w = (client.right - m_reserve + 1 - n) - (client.left + 2);
        const CRect shareArea(area.left, area.top, area.left + w, area.bottom);
        int x = area.left;
        for (const auto& c : m_columns) {
            c->Layout(x, shareArea);
            // Widths saved by an earlier drag would otherwise still be preferred by
            // GetColumnLayout.
            c->SetSavedWidth(-1);
            x = c->GetRect().right + 1;
        }
        CPColumn& last = *m_columns.back();
        CRect rect = last.GetRect();
        rect.right = area.right;
        last.SetRect(rect);
        m_columnsRight = area.right;
        m_defaultWidths = true;
    } else {
        // Set widths: the change since the last size goes to the sharing
        // columns (the resizable ones, or all when none is), q pixels each
        // and one more for the first r of them, so that together they
        // change by exactly the change.
        const int d = width - m_lastWidth;
        const bool allShare = m_resizableCount == 0;
        int sharing = 0;
        for (const auto& c : m_columns) sharing += (allShare || c->IsResizable()) ? 1 : 0;
        // Keeps the divisor below from being 0.
        if (sharing == 0) sharing = GetColumnCount();
        const int q = std::abs(d) / sharing;
        // The remainder is taken from the absolute change and the sign applied later, so shrinking
        // works like growing: a change of -7 over three columns gives -3, -2 and -2.
        int r = std::abs(d) % sharing;
        const int sign = d < 0 ? -1 : 1;
        int x = area.left;
        for (const auto& c : m_columns) {
            int extra = 0;
            if (allShare || c->IsResizable()) {
                extra = q + (r > 0 ? 1 : 0);
                if (r > 0) --r;
            }
            // Columns that take no share are called as well, with 0, because they must still move
            // when those before them change width.
            c->MoveAndWiden(x, sign * extra);
            x = c->GetRect().right + 1;
        }
    }
    MinimumWidthPass(area);
}

// Raises columns that are too narrow to kMinColumnWidth and takes the same number of pixels from
// wider ones, so the total stays the same as long as there is enough to take.
void CListHeaderColumns::MinimumWidthPass(const CRect& area) {
    std::vector<int> widths = Widths();
    int deficit = 0;
    for (int& w : widths) {
        if (w < kMinColumnWidth) {
            deficit += kMinColumnWidth - w;
            w = kMinColumnWidth;
        }
    }
    // Without a narrow column the rectangles stay exactly as the caller placed them.
    if (deficit == 0) return;
    // The pixels come back one per column and pass, first from the
    // resizable columns, then from the others.
    for (const bool resizable : {true, false}) {
        // Ends the loop once a whole pass finds no column that can give a pixel; without it, an
        // area too small for all the minimum widths would loop forever.
        bool gave = true;
        while (deficit > 0 && gave) {
            gave = false;
            // Taking single pixels in turn spreads the loss: a deficit of 3 with two wide columns
            // costs the first 2 and the second 1.
            for (size_t i = 0; i < m_columns.size() && deficit > 0; ++i) {
                if (m_columns[i]->IsResizable() != resizable || widths[i] <= kMinColumnWidth) continue;
                --widths[i];
                --deficit;
                gave = true;
            }
        }
    }
    // If the deficit could not be covered, the last column still ends at the area's right edge and
    // bears what is left.
    PlaceWithWidths(area, widths, true);
}

// ---------------------------------------------------------------------------
// Layout text

namespace {

// A field as a decimal integer; a missing or non-numeric field reads as 0.
int FieldNumber(const CString& text, int field) {
    const CString value = GetField(text, field, ';');
    if (value.IsEmpty()) return 0;
    char* end = nullptr;
    const long n = std::strtol(value.c_str(), &end, 10);
    // No digits were read at all. Trailing text is ignored, so "12x" reads as 12.
    if (end == value.c_str()) return 0;
    // The limit keeps the value within int and leaves room for adding up widths.
    return static_cast<int>(std::clamp<long>(n, -1000000, 1000000));
}

}  // namespace

// Returns false before changing anything when the text does not match the present columns. The
// sort column and mark are only handed back in sort, unchecked; m_sortColumn and the column marks
// stay untouched.
bool CListHeaderColumns::SetColumnLayout(const CString& text, const CRect& client, ListSortRequest& sort) {
    // The count, sort column and mark are the first three fields; a text
    // with fewer fields does not fit, whatever its count says.
    const int fields = text.IsEmpty() ? 0 : CountFields(text, ';', true);
    const int count = FieldNumber(text, 0);
    if (fields < 3 || count == 0 || count != GetColumnCount()) return false;
    sort.column = FieldNumber(text, 1);
    sort.mark = FieldNumber(text, 2);
    const CRect area = GetColumnArea(client);
    // Three fields mean a layout without widths. Only the flag is set here; the shares take effect
    // at the next ResizeColumns.
    if (fields == 3) {
        m_defaultWidths = true;
    } else {
        m_defaultWidths = false;
        int fixed = 0;
        int total = 0;
        for (int i = 0; i < count; ++i) {
            CPColumn& c = *m_columns[static_cast<size_t>(i)];
            c.SetSavedWidth(FieldNumber(text, 3 + i));
            total += c.GetSavedWidth();
            if (!c.IsResizable()) fixed += c.GetSavedWidth();
        }
        // The room for the columns without the gaps, as in ResizeColumns. Fixed columns keep their
        // saved width and the resizable ones are scaled into the rest. With 296 available and
        // saved widths of 40 (fixed), 100 and 60, the rest is 256 against 160 saved, so the widths
        // become 40, 160 and 96.
        const int available = client.right - m_reserve + 1 - count - (client.left + 2);
        std::vector<int> widths;
        for (const auto& c : m_columns) {
            if (!c->IsResizable()) {
                widths.push_back(c->GetSavedWidth());
            } else {
                // The system's MulDiv: -1 for a divisor of 0.
                widths.push_back(total == fixed ? -1 : MulDivRounded(c->GetSavedWidth(), available - fixed, total - fixed));
            }
        }
        PlaceWithWidths(area, widths, false);
    }
    MinimumWidthPass(area);
    return true;
}

// Writes the text SetColumnLayout reads: count, sort column and mark, then the widths unless the
// shares apply. Set widths of 40, 100 and 60 add ";40;100;60".
CString CListHeaderColumns::GetColumnLayout() const {
    const CPColumn* sorted = GetColumn(m_sortColumn);
    CString text = FormatText("%d;%d;%d", GetColumnCount(), m_sortColumn, sorted ? sorted->GetSortMark() : 0);
    if (!m_defaultWidths) {
        for (const auto& c : m_columns) {
            // The saved width comes first, so that resizing the window after a drag does not alter
            // the stored widths; SetColumnLayout scales them to the window anyway.
            const int width = c->GetSavedWidth() != -1 ? c->GetSavedWidth() : c->GetWidth();
            text += FormatText(";%d", width);
        }
    }
    return text;
}

// ---------------------------------------------------------------------------
// Sorting, hits and dragging

bool CListHeaderColumns::SetSortColumn(int column, bool descending) {
    // An unknown column leaves the old sort column and its mark in place. Otherwise the old mark
    // is removed before the new one is set, and only the header's state changes; the entries are
    // not sorted here.
    CPColumn* c = GetColumn(column);
    if (!c) return false;
    if (column != m_sortColumn) {
        if (CPColumn* old = GetColumn(m_sortColumn)) old->SetSortMark(kSortNone);
    }
    m_sortColumn = column;
    c->SetSortMark(descending ? kSortDescending : kSortAscending);
    return true;
}

// Packs the part hit into the upper bits and the column into the lower 16, which IsDraggableBorder
// takes apart again. Columns are asked from the left, so with columns from 2 to 150 and from 151,
// x 150 is the right edge of the first and x 151 the left edge of the second.
int CListHeaderColumns::HitTest(const CPoint& point, const CRect& client) const {
    if (point.x < client.left || point.x >= client.right || point.y < client.top || point.y >= client.bottom) return -1;
    for (int i = 0; i < GetColumnCount(); ++i) {
        const int code = m_columns[static_cast<size_t>(i)]->HitTest(point);
        if (code != 0) return (code << 16) + i;
    }
    return -1;
}

bool CListHeaderColumns::IsDraggableBorder(int hit) const {
    if (hit < 0) return false;
    const int code = hit >> 16;
    const int column = hit & 0xFFFF;
    // A border needs a column on both sides, so the left edge of the first column and the right
    // edge of the last one are excluded.
    if (code == kHitLeftEdge) return column > 0;
    if (code == kHitRightEdge) return column < GetColumnCount() - 1;
    return false;
}

// Moves the border between leftColumn and the next column to x, leaving their outer edges alone.
// Columns from 2 to 150 and 151 to 225 become 2 to 170 and 171 to 225 for x 170. No minimum is
// applied here, so x should lie between the outer edges.
void CListHeaderColumns::EndBorderDrag(int leftColumn, int x) {
    CPColumn* left = GetColumn(leftColumn);
    CPColumn* right = GetColumn(leftColumn + 1);
    if (!left || !right) return;
    CRect l = left->GetRect();
    l.right = x;
    left->SetRect(l);
    CRect r = right->GetRect();
    r.left = x + 1;
    right->SetRect(r);
    m_defaultWidths = false;
    // Every width is saved, not just the two that changed, because the layout text needs one for
    // each column.
    for (const auto& c : m_columns) c->SetSavedWidth(c->GetWidth());
}
