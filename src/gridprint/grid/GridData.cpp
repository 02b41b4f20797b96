/*
 * Gives a grid's data source its default behaviour: column widths and their saved layout, colours,
 * moves of the current cell and type-ahead. The grid window asks through the virtual methods, and
 * the source acts back on the window through m_grid, which may be null. Stored widths live in
 * m_widths, m_widthCount and m_referenceWidth together; a drag or a loaded layout fills them, a
 * reset clears them, and a reference width of 0 means that none are stored. The layout key must be
 * set before a layout can be saved or loaded. A derived source chooses the width mode, and with it
 * which of the width rules apply.
 */
#include "gridprint/grid/GridData.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/env/IniFile.h"
#include "foundation/env/ScreenMetrics.h"
#include "foundation/format/ResString.h"
#include "printroad/device/PrintDevice.h"
#include "uiframework/checks/ErrorWarningHandler.h"
#include "uiframework/controls/EditKeys.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/menus/RButtonMenu.h"

namespace {

constexpr unsigned kIdResetColumnWidths = 604;
constexpr unsigned kKeyDownMessage = 0x100;
// The most characters LoadLayout keeps of a stored layout; it limits the text, not the key.
constexpr int kLayoutKeyLength = 400;
// The width of a column the print knows nothing of, and of a window without
// a width.
constexpr int kFallbackColumnPixels = 40;
constexpr int kFallbackWindowPixels = 1000;
// The narrowest, in pixels, that a drag may squeeze the next column in neighbour mode.
constexpr int kMinNeighbourWidth = 3;

// Read only when a source is constructed; changing it leaves existing sources as they are.
bool g_stripingDefault = false;
// A nested text-colour question made while one is being answered gets black.
bool g_textColorGuard = false;

}  // namespace

CPGridData::CPGridData() : m_striping(g_stripingDefault) {}

CPGridData::~CPGridData() {
    // The derived part of the object is already gone here, so the window may drop its pointer but
    // must not ask for rows, columns or texts through it.
    if (m_grid) m_grid->OnDataDestroyed(this);
}

void CPGridData::SetStripingDefault(bool on) { g_stripingDefault = on; }
bool CPGridData::GetStripingDefault() { return g_stripingDefault; }

// Cells -------------------------------------------------------------------------------

int CPGridData::GetCellMaxLength(int r, int c) {
    // Only the low five bits select the type; higher bits are ignored, so 38 (32 + 6) counts as
    // type 6 and gives 10.
    switch (GetCellType(r, c) & 0x1F) {
    case 2:
    case 4:
        return 14;
    case 6:
        return 10;
    case 7:
        return 8;
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 19:
        return 23;
    case 16:
    case 17:
        return 13;
    default:
        return -1;
    }
}

CString CPGridData::GetCellTipText(int r, int c, bool& flag, int value) {
    flag = false;
    // A row within 100 of the largest int, together with the largest column, is no real cell; it
    // is answered here so that GetCellText is not asked about it.
    if (r >= 2147483547 && c == 2147483647) return CString();
    return GetCellText(r, c);
}

CGridRange CPGridData::GetCoveredRange(int gridRow, int gridColumn, CGridRange& range) {
    // Without a window, or when the window knows no covered range, the cell stands alone as its
    // own range, so the caller gets a usable range either way.
    if (!m_grid || !m_grid->GetCoveredRange(gridRow, gridColumn, range)) range = CGridRange::Cell(gridRow, gridColumn);
    return range;
}

void CPGridData::HandleRange(const CGridRange& range) {
    if (m_grid) m_grid->HandleRange(range);
}

void CPGridData::AdjustCellStyle(CPCellStyle& style, int r, int c) {
    const int length = GetCellMaxLength(r, c);
    // A type without a limit leaves any length already in the style untouched, while the wrap
    // setting below is overwritten every time.
    if (length != -1) style.maxLength = length;
    style.wrapText = DoesCellWrap(r, c);
}

CPGridCellObject* CPGridData::GetCellObject(int r, int c) { return m_grid ? m_grid->GetCellObject(r, c) : nullptr; }

CString CPGridData::GetCellObjectText(int r, int c) {
    const CPGridCellObject* object = GetCellObject(r, c);
    return object ? object->GetText() : CString();
}

CString CPGridData::GetSortSuffix(int c) {
    // The second test matters when c is itself -1: it would equal the "not sorted" value of
    // m_sortColumn.
    if (c != m_sortColumn || m_sortColumn < 0) return CString();
    return m_sortDescending ? " (f)" : " (s)";
}

// Menus ----------------------------------------------------------------------------------

bool CPGridData::OffersWidthReset() { return KeepsColumnWidths(); }

// The modes in which widths survive as a layout; it also decides whether the reset is offered and
// whether SaveLayout and LoadLayout do anything.
bool CPGridData::KeepsColumnWidths() {
    const int mode = GetWidthMode();
    return mode == kWidthNeighbour || mode == kWidthStored || mode == kWidthShared;
}

// The grid window has prepared the shared menu at the click; the reset goes
// to the window, which hands its commands to the source.
void CPGridData::AddHeaderMenuItems(int c) {
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu) return;
    menu->AddSeparator();
    // The item is greyed while the reference width is 0, when there are no stored widths to reset.
    menu->AddCommand(LoadResString(kIdResetColumnWidths), kCmdResetColumnWidths, m_referenceWidth != 0);
}

// Widths ------------------------------------------------------------------------------------

int CPGridData::GetUsableWidth() {
    int width = m_grid ? m_grid->GetClientWidth() : 0;
    if (HasRowHeaders()) width -= GetRowHeaderWidth();
    // At least 1, because SetColumnWidth stores this as the reference width, where 0 would mean
    // that nothing is stored.
    return std::max(width, 1);
}

int CPGridData::GetStoredWidth(int c) const {
    return c >= 0 && c < m_widthCount ? m_widths[static_cast<size_t>(c)].m_width : 0;
}

// The three fields are cleared together, since readers test the count or the reference width
// before they touch the array.
void CPGridData::ClearStoredWidths() {
    m_referenceWidth = 0;
    m_widthCount = 0;
    m_widths.reset();
}

// Answers pixels only in the stored and shared modes; -1 in the others leaves the column to its
// percentage.
int CPGridData::GetColumnWidth(int c) {
    const int count = GetColumnCount();
    if (c < 0 || c >= count) return -1;
    const int mode = GetWidthMode();

    if (mode == kWidthStored) {
        if (m_widthCount > 0 && c < m_widthCount) {
            int width = m_widths[static_cast<size_t>(c)].m_width;
            const int minimum = GetMinTrackWidth(c + 1);
            // Track limits use grid numbers, hence c + 1. The maximum is applied last, so it wins
            // over a larger minimum.
            const int maximum = GetMaxTrackWidth(c + 1);
            if (minimum != -1) width = std::max(width, minimum);
            if (maximum != -1) width = std::min(width, maximum);
            return width;
        }
        if (m_widthCount > 0 || !m_grid) return -1;
        const int usable = GetUsableWidth();
        int width = MulDiv(GetColumnPercent(c), usable, 100);
        if (c == count - 1) {
            int before = 0;
            for (int k = 0; k < c; ++k) before += MulDiv(GetColumnPercent(k), usable, 100);
            // Takes up the rounding of the percentages and ends one pixel short of the usable
            // width. With 33, 33 and 34 percent of 305, the columns round to 101, 101 and 104, one
            // too many; the last becomes 305 - 202 - 1 = 102. Percentages that miss the width by
            // more than two pixels are left alone.
            if (before < usable && std::abs(before + width - usable) <= 2) width = usable - before - 1;
        }
        return width;
    }

    if (mode == kWidthShared && m_referenceWidth != 0 && m_widthCount > 0) {
        if (c >= m_widthCount) return -1;
        const int stored = m_widths[static_cast<size_t>(c)].m_width;
        if (!m_grid) return stored;
        int sum = 0;
        for (int k = 0; k < m_widthCount; ++k) sum += m_widths[static_cast<size_t>(k)].m_width;
        const int usable = GetUsableWidth();
        // Once the window is narrower than the columns, the reference drops just below their sum,
        // so that the test below lets them grow when the window widens again. This changes state
        // in a getter, and GetLayoutText will write the lowered value.
        if (usable < sum && m_referenceWidth > sum) m_referenceWidth = sum - 1;
        // Spare room is shared only if the columns were wider than the reference width; otherwise
        // the gap is kept. Three columns of 100 with reference 299 in a window of 332 get 10 extra
        // each, and the last takes the remainder: 110, 110 and 112.
        if (sum < usable && sum > m_referenceWidth) {
            const int extra = (usable - sum) / m_widthCount;
            if (c < m_widthCount - 1) return stored + extra;
            return stored + usable - extra * (m_widthCount - 1) - sum;
        }
        return stored;
    }
    return -1;
}

int CPGridData::ColumnWidthPercent(int c) {
    if (m_widthCount > 0 && m_referenceWidth != 0 && c >= 0 && c < m_widthCount) {
        int sum = 0;
        for (int k = 0; k < m_widthCount; ++k) sum += m_widths[static_cast<size_t>(k)].m_width;
        // The share of the stored widths, not of the window: 50 pixels out of a total of 200 give
        // 25.
        return MulDiv(m_widths[static_cast<size_t>(c)].m_width, 100, sum);
    }
    return GetColumnPercent(c);
}

int CPGridData::GetColumnWidthTwips(int c) {
    int pixels = GetColumnWidth(c);
    if (pixels == -1) {
        int window = m_grid ? m_grid->GetClientWidth() : 0;
        if (window < 1) window = kFallbackWindowPixels;
        // The percentage is taken of the whole client width, without deducting the row header;
        // with no window, 1000 pixels stand in.
        pixels = MulDiv(GetColumnPercent(c), window, 100);
        const int minimum = GetMinTrackWidth(c + 1);
        if (minimum != -1) pixels = std::max(pixels, minimum);
    }
    if (pixels == -1) pixels = kFallbackColumnPixels;
    const int pixelsPerInch = GetScreenPixelsPerInchX();
    if (pixelsPerInch == 0) return 0;
    // An inch has 1440 twips, so 100 pixels at 96 per inch give 1500.
    return MulDiv(pixels, 1440, pixelsPerInch);
}

void CPGridData::SetColumnWidth(int c, int pixels) {
    const int count = GetColumnCount();
    if (c < 0 || c >= count || !m_grid) return;
    m_widths = std::make_unique<CColumnWidth[]>(static_cast<size_t>(count));
    m_widthCount = count;
    // Widths are taken as the window shows them now, for all columns, so that one drag fixes the
    // others too. The new array also drops earlier m_changed marks.
    for (int k = 0; k < count; ++k) m_widths[static_cast<size_t>(k)].m_width = m_grid->GetColumnWidth(k);
    m_referenceWidth = GetUsableWidth();

    if (GetWidthMode() == kWidthNeighbour) {
        // The last column has no neighbour to trade with, so the drag has no effect on its width;
        // the widths just taken stay stored.
        if (c == count - 1) return;
        CColumnWidth& next = m_widths[static_cast<size_t>(c) + 1];
        // Must run before the dragged width is replaced, as it needs the old one. Dragging 100 to
        // 130 beside a column of 80 leaves 80 + 100 - 130 = 50. If the neighbour hits its minimum,
        // the total width grows.
        next.m_width = std::max(kMinNeighbourWidth, next.m_width + m_widths[static_cast<size_t>(c)].m_width - pixels);
    }
    m_widths[static_cast<size_t>(c)].m_width = pixels;
    m_widths[static_cast<size_t>(c)].m_changed = true;
    m_grid->PostColumnWidthsChanged(c, c);
}

void CPGridData::ResetColumnWidths() {
    // Cleared before the window lays out its columns, so that GetColumnWidth no longer answers
    // with the old widths.
    ClearStoredWidths();
    if (!m_grid) return;
    m_grid->LayoutColumns();
    m_grid->PostColumnWidthsChanged(0, 0);
}

void CPGridData::Refresh() {
    if (!m_grid) return;
    if (GetWidthMode() == kWidthNeighbour) {
        m_grid->LayoutColumns();
        m_grid->UpdateScrollRange();
    }
    m_grid->Invalidate();
}

// Layout ---------------------------------------------------------------------------------------

CString CPGridData::GetLayoutText() {
    // Empty text is how SaveLayout learns that there is nothing to keep. Otherwise widths 80, 120
    // and 100 with reference 300 give "3;0;0;80;120;100;300".
    if (m_referenceWidth == 0) return CString();
    CString text = std::to_string(m_widthCount).c_str();
    text += ";0;0";
    for (int k = 0; k < m_widthCount; ++k) {
        text += ';';
        text += std::to_string(m_widths[static_cast<size_t>(k)].m_width).c_str();
    }
    text += ';';
    text += std::to_string(m_referenceWidth).c_str();
    return text;
}

void CPGridData::SetLayoutText(const CString& text) {
    if (text.IsEmpty()) return;
    std::vector<CString> fields;
    int start = 0;
    for (;;) {
        const int semicolon = text.Find(';', start);
        if (semicolon < 0) {
            fields.push_back(text.Mid(start));
            break;
        }
        fields.push_back(text.Mid(start, semicolon - start));
        start = semicolon + 1;
    }
    // A missing field or one that is not a number counts as 0, so a cut-off text shows up as a
    // zero reference width and is refused below.
    auto field = [&](int index) { return index < static_cast<int>(fields.size()) ? std::atoi(fields[index]) : 0; };
    const int count = GetColumnCount();
    // A layout saved for another number of columns is ignored, and the present widths stay. The
    // checks come before any change, so a refused text leaves nothing half set.
    if (field(0) != count) return;
    const int reference = field(count + 3);
    if (reference == 0) return;
    if (!m_widths || m_widthCount != count) {
        m_widths = std::make_unique<CColumnWidth[]>(static_cast<size_t>(count));
        m_widthCount = count;
    }
    for (int k = 0; k < count; ++k) m_widths[static_cast<size_t>(k)].m_width = field(k + 3);
    m_referenceWidth = reference;
}

bool CPGridData::SaveLayout() {
    if (!CanSaveLayout() || !KeepsColumnWidths() || m_layoutKey.IsEmpty()) return false;
    const CString text = GetLayoutText();
    const CString section = GetAppSettingsSection();
    const CString file = GetAppSettingsFileName();
    if (text.IsEmpty()) {
        if (file.IsEmpty()) return false;
        // Without stored widths the old entry is removed; otherwise the next LoadLayout would
        // bring back widths the user had reset.
        IniDeleteKey(section, m_layoutKey, file);
        return true;
    }
    return IniWriteString(section, m_layoutKey, text, file);
}

bool CPGridData::LoadLayout() {
    if (!CanSaveLayout() || !KeepsColumnWidths() || m_layoutKey.IsEmpty()) return false;
    // Cleared first, so that a missing or refused text leaves the default widths. The result is
    // true even then: it tells that loading applies to this source, not that a layout was found.
    ClearStoredWidths();
    const CString text =
        IniGetString(GetAppSettingsSection(), m_layoutKey, "", GetAppSettingsFileName()).Left(kLayoutKeyLength);
    SetLayoutText(text);
    if (m_grid) {
        m_grid->LayoutColumns();
        if (HasCellBlock() && GetBlockRefresh() == 0) m_grid->FitRowHeights();
    }
    return true;
}

// Colours --------------------------------------------------------------------------------------------

bool CPGridData::IsCellInError(int r, int c) {
    if (!m_errorHandler || !m_grid) return false;
    const int id = m_grid->GetControlId();
    if (m_errorHandler->FindError(id, r, c)) return true;
    // Errors count at once; warnings only when the handler is set to mark them.
    return m_errorHandler->MarkWarnings() && m_errorHandler->FindWarning(id, r, c);
}

COLORREF CPGridData::GetRowBackColor(int r, int c) {
    if (IsCellInError(r, c)) return kGridErrorPink;
    COLORREF textFocus = 0, backEditable = 0, backReadOnly = 0, textNoFocus = 0, backNoFocus = 0;
    // m_grid needs no test here, because IsCurrentRow is true only with a bound window.
    if (GetSelectionColors(textFocus, backEditable, backReadOnly, textNoFocus, backNoFocus) && IsCurrentRow(r))
        return m_grid->HasFocus() ? backReadOnly : backNoFocus;
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    // Rows count from 0, so the second, fourth and so on are striped, and only on a white window
    // colour; any other system colour is kept.
    if (m_striping && r % 2 == 1 && window == 0xFFFFFF) return kGridStripeGrey;
    return window;
}

COLORREF CPGridData::GetCellBackColor(int r, int c) {
    if (IsCellInError(r, c)) return kGridErrorPink;
    int row = -1;
    int column = -1;
    // The current cell of a focused grid takes the input colour, ahead of the row colour; only an
    // error goes before it.
    if (m_grid && m_grid->HasFocus() && m_grid->GetCurrentCell(row, column) && row == r && column == c)
        return GetPColor().GetColor(PCOLOR_INPUTBACK);
    COLORREF textFocus = 0, backEditable = 0, backReadOnly = 0, textNoFocus = 0, backNoFocus = 0;
    if (GetSelectionColors(textFocus, backEditable, backReadOnly, textNoFocus, backNoFocus) && IsCurrentRow(r))
        return m_grid->HasFocus() ? backEditable : backNoFocus;
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    if (m_striping && r % 2 == 1 && window == 0xFFFFFF) return kGridStripeGrey;
    return window;
}

COLORREF CPGridData::GetCellTextColor(int r, int c) {
    // The guard is shared by all sources, so a question about another grid, asked while this one
    // is being answered, gets black as well.
    if (g_textColorGuard) return 0;
    g_textColorGuard = true;
    // Lifts the guard on every way out, including an exception; left set, it would turn all later
    // answers black.
    struct Release {
        ~Release() { g_textColorGuard = false; }
    } release;
    COLORREF textFocus = 0, backEditable = 0, backReadOnly = 0, textNoFocus = 0, backNoFocus = 0;
    if (!GetSelectionColors(textFocus, backEditable, backReadOnly, textNoFocus, backNoFocus) || !IsCurrentRow(r))
        return 0;
    if (!m_grid->HasFocus()) return textNoFocus;
    int row = -1;
    int column = -1;
    // A cell being edited stands on the input colour from GetCellBackColor, not on the row colour,
    // so it keeps black text.
    if (m_grid->GetCurrentCell(row, column) && row == r && column == c && m_grid->IsCurrentCellEditing()) return 0;
    return textFocus;
}

// Current cell -----------------------------------------------------------------------------------------

bool CPGridData::IsCurrentRow(int r) {
    int row = -1;
    int column = -1;
    return m_grid && m_grid->GetCurrentCell(row, column) && row == r;
}

bool CPGridData::SetCurrentCell(int r, int c) { return m_grid && m_grid->SetCurrentCell(r, c); }

void CPGridData::OnCurrentCellChanged(int oldRow, int oldColumn, int newRow, int newColumn) {
    if (!m_grid) return;
    COLORREF textFocus = 0, backEditable = 0, backReadOnly = 0, textNoFocus = 0, backNoFocus = 0;
    const bool rowColoured = GetSelectionColors(textFocus, backEditable, backReadOnly, textNoFocus, backNoFocus);
    const bool rowChanged = oldRow != newRow;
    // With a coloured current row the whole of both rows changes look; otherwise, or within one
    // row, only the cell that was left is redrawn here.
    if (rowColoured && rowChanged) {
        m_grid->RedrawRow(oldRow);
        m_grid->RedrawRow(newRow);
    } else {
        m_grid->RedrawCell(oldRow, oldColumn);
    }
    // When rows are selected as a whole, moving to another row is itself the choice, so it is
    // reported as changed and then committed.
    if (IsRowSelectMode() && rowChanged) {
        m_grid->SendChanged();
        m_grid->SendCommitted();
    }
}

bool CPGridData::ProcessKeys(QWidget* sender, unsigned message, unsigned key, unsigned repeat, unsigned flags) {
    // Return and Tab re-enter the current cell, but the answer stays false, so the key still goes
    // on to the window.
    if (message == kKeyDownMessage && (key == kKeyReturn || key == kKeyTab) && m_grid) m_grid->ReenterCurrentCell();
    return false;
}

bool CPGridData::RefreshCurrentRow(bool activate) {
    if (!m_grid) return false;
    int row = -1;
    int column = -1;
    if (!m_grid->GetCurrentCell(row, column)) return false;
    COLORREF textFocus = 0, backEditable = 0, backReadOnly = 0, textNoFocus = 0, backNoFocus = 0;
    if (GetSelectionColors(textFocus, backEditable, backReadOnly, textNoFocus, backNoFocus)) m_grid->RedrawRow(row);
    if (activate && !m_grid->IsCurrentCellEditing() && GetCellActivation(row, column) == kActivateOnClick) {
        const int rows = GetRowCount();
        const int cols = GetColumnCount();
        // The current cell may lie beyond a table that has shrunk: row 7 of 5 rows becomes 4. An
        // empty table gives -1 and skips the move below.
        if (row >= rows) row = rows - 1;
        if (column >= cols) column = cols - 1;
        if (row >= 0 && column >= 0 && !m_grid->SetCurrentCell(row, column)) m_grid->SetCurrentCell(row + 1, column);
        m_grid->ActivateCurrentCell();
    }
    return true;
}

CString CPGridData::FindRowByPrefix(const CString& prefix, int c) {
    if (!m_grid || prefix.IsEmpty()) return CString();
    const int rows = GetRowCount();
    if (rows <= 0) return CString();
    int row = -1;
    int column = -1;
    int start = -1;
    if (m_grid->GetCurrentCell(row, column) && row >= 0 && row < rows) start = row;
    // Starts after the current row and ends on it: from row 3 of 5 the order is 4, 0, 1, 2, 3, so
    // a sole match on the current row is still found. Without a valid current row, start is -1 and
    // the search begins at row 0.
    for (int step = 1; step <= rows; ++step) {
        const int r = (start + step) % rows;
        const CString text = GetCellText(r, c);
        if (text.Left(prefix.GetLength()).CompareNoCase(prefix) == 0) {
            m_grid->SetCurrentCell(r, c);
            // A match is not empty, since the prefix is not, so empty text can only mean that
            // nothing was found. The text is returned even if the window refuses the move.
            return text;
        }
    }
    return CString();
}
