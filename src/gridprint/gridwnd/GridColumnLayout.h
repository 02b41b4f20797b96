// Column widths of the library's grid windows, computed without a window:
// the base layout (each column as wide as its contents, the first data
// column filling the window), the data grid's layouts by its source's
// width mode, and the limits of a column border dragged by the mouse.
// Widths are pixels; column numbers are data numbers unless a name says
// grid numbers.
#pragma once

#include <optional>
#include <vector>

class CPGridData;

// The smallest width a dragged column keeps.
inline constexpr int kGridMinTrackWidth = 6;
// The stretch column of a data grid's layout never gets less.
inline constexpr int kGridMinStretchWidth = 3;

// An amount is never shown cut: a column that is given any width is
// widened to what its widest amount needs (amountWidth, margins included;
// 0 for a column without amounts), above what the source's percentages or
// stored widths would give it, but never beyond the column's maximum
// (maxWidth). A column laid out with no width at all is hidden and stays
// so.
int FitAmountWidth(int width, int amountWidth, int maxWidth = 2147483647);

// No word of a column title is shown cut: a column that is given any width
// is widened to what its title needs to show every word whole (titleWidth,
// margins included; 0 for none), beyond the column's maximum if need be: a
// maximum keeps amount columns alike, a cut word is not read. A hidden
// column stays hidden.
int FitTitleWidth(int width, int titleWidth);

// The base layout: contentWidths holds the widths the contents of every
// grid column need (the header column first); each column gets that, then
// the first data column is widened to fill the client width (less the
// others and one pixel) when that is more. The header column's width
// stays out of it without row headers.
std::vector<int> BaseColumnLayout(const std::vector<int>& contentWidths, int clientWidth, bool hasRowHeaders);

struct DataGridLayout {
    // The base layout is to run instead.
    bool useBaseLayout = false;
    // The header column's width, when the source shows row headers.
    std::optional<int> headerWidth;
    // One width per data column.
    std::vector<int> widths;
};

// The data grid's layout over the client width by the source's width mode;
// amountWidths holds what each data column's widest amount needs (missing
// or 0: no amount), which every column gets within its maximum
// (FitAmountWidth), and titleWidths what its title needs (missing or 0:
// nothing), which it gets whatever its maximum (FitTitleWidth), before the
// stretch column takes the rest.
DataGridLayout ComputeDataGridLayout(CPGridData& data, int clientWidth, const std::vector<int>& amountWidths = {},
                                     const std::vector<int>& titleWidths = {});

// The width a dragged border of grid column gridColumn may give it: at
// least the source's track minimum (the grid's 6 pixels when it has none),
// at most its maximum; unless the source lets the track run free, the
// border stays 6 pixels inside the right edge (columnLeft and rightEdge in
// the same coordinates). Never narrower than the column's widest amount
// needs (amountWidth) while the track maximum allows that, nor than its
// title needs (titleWidth) in any case.
int ClampTrackedWidth(CPGridData& data, int gridColumn, int width, int columnLeft, int rightEdge, int amountWidth = 0,
                      int titleWidth = 0);
