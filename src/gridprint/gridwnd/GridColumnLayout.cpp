/*
 * Computes column widths from plain numbers and the answers of a data source, without touching a
 * window. ComputeDataGridLayout picks the way by the source's width mode: it hands over to the
 * base layout, shares the width out by percentages (PercentLayout), or goes column by column with
 * fixed widths, percentages and a stretch column. Each way through the data layouts ends in the
 * two Fit functions, which widen a visible column for its amounts and title but leave a width of 0
 * alone. ClampTrackedWidth applies the same two after the limits of a dragged border.
 */
#include "gridprint/gridwnd/GridColumnLayout.h"

#include <algorithm>
#include <climits>

#include "printroad/device/PrintDevice.h"
#include "gridprint/grid/GridData.h"

// The maximum limits the widening but does not shrink the column: width 50, amount 80 and maximum
// 70 give 70, while width 90 stays 90.
int FitAmountWidth(int width, int amountWidth, int maxWidth) {
    return width > 0 ? std::max(width, std::min(amountWidth, maxWidth)) : width;
}

int FitTitleWidth(int width, int titleWidth) { return width > 0 ? std::max(width, titleWidth) : width; }

std::vector<int> BaseColumnLayout(const std::vector<int>& contentWidths, int clientWidth, bool hasRowHeaders) {
    std::vector<int> widths = contentWidths;
    // With fewer than two entries there is no data column to fill the window with.
    if (widths.size() < 2) return widths;
    if (!hasRowHeaders) widths[0] = 0;
    int others = widths[0];
    for (size_t k = 2; k < widths.size(); ++k) others += widths[k];
    // With contents of 30, 50, 60 and 40 in a client width of 300, the others take 130 and the
    // first data column grows from 50 to 169. Without row headers the 30 drops out and it gets
    // 199.
    const int fill = clientWidth - others - 1;
    if (fill > widths[1]) widths[1] = fill;
    return widths;
}

namespace {

// Data column k's entry of the widths; 0 when unknown.
int WidthOf(const std::vector<int>& widths, int k) {
    return k >= 0 && k < static_cast<int>(widths.size()) ? widths[static_cast<size_t>(k)] : 0;
}

// What a data column needs at least: its widest amount and its title.
struct LeastWidths {
    const std::vector<int>& amounts;
    const std::vector<int>& titles;
    // The width given to column k, widened to them.
    int Fit(int k, int width, int maximum = 2147483647) const {
        return FitTitleWidth(FitAmountWidth(width, WidthOf(amounts, k), maximum), WidthOf(titles, k));
    }
};

// The source's limits; within them the column's widest amount, and its
// title beyond them.
int Clamp(CPGridData& data, int column, int width, const LeastWidths& least) {
    // The maximum is applied after the minimum and so wins when the two conflict. With a maximum
    // of 100, a wanted 150 becomes 100, and a title needing 120 still makes it 120.
    width = std::max(width, data.GetMinColumnWidth(column));
    const int maximum = data.GetMaxColumnWidth(column);
    width = std::min(width, maximum);
    return least.Fit(column, width, maximum);
}

DataGridLayout PercentLayout(CPGridData& data, int width, int count, const LeastWidths& least) {
    DataGridLayout layout;
    layout.widths.assign(static_cast<size_t>(count), 0);
    // The stretch column is left out of the loop because its width is what the final widths of the
    // others leave. With 400 pixels and two others at 25 percent, they take 100 each and it gets
    // 400 - 200 - 1 = 199.
    const int stretch = data.GetStretchColumn();
    int sum = 0;
    for (int k = 0; k < count; ++k) {
        if (k == stretch) continue;
        const int w = Clamp(data, k, MulDiv(width, data.GetColumnPercent(k), 100), least);
        layout.widths[static_cast<size_t>(k)] = w;
        sum += w;
    }
    // A stretch number outside the columns means that none stretches. The source's maximum is not
    // applied to this column here; its minimum holds even when the others have used up the width.
    if (stretch >= 0 && stretch < count)
        layout.widths[static_cast<size_t>(stretch)] =
            least.Fit(stretch, std::max(width - sum - 1, data.GetMinColumnWidth(stretch)));
    return layout;
}

}  // namespace

DataGridLayout ComputeDataGridLayout(CPGridData& data, int clientWidth, const std::vector<int>& amountWidths,
                                     const std::vector<int>& titleWidths) {
    const LeastWidths least{amountWidths, titleWidths};
    DataGridLayout layout;
    const int count = data.GetColumnCount();
    const int mode = data.GetWidthMode();
    int width = clientWidth;
    const std::optional<int> header =
        data.HasRowHeaders() ? std::optional<int>(data.GetRowHeaderWidth()) : std::nullopt;
    if (header) width -= *header;

    if (mode == kWidthKitLayout) {
        // The early returns to the base layout leave the header width and the column widths empty,
        // so a caller must test useBaseLayout first.
        if (data.UsesKitLayout()) {
            layout.useBaseLayout = true;
            return layout;
        }
        const int stretch = data.GetStretchColumn();
        int percents = 0;
        for (int k = 0; k < count; ++k) {
            if (k != stretch) percents += data.GetColumnPercent(k);
        }
        // Percentages that add up to nothing or to more than 100, such as 60 and 50, cannot share
        // the width, so the base layout takes over unless the source insists on fitting them.
        if (!data.FitsPercentLayout() && (percents <= 0 || percents > 100)) {
            layout.useBaseLayout = true;
            return layout;
        }
        layout = PercentLayout(data, width, count, least);
        // PercentLayout returns a fresh layout, so the header width has to be set after it.
        layout.headerWidth = header;
        return layout;
    }

    layout.headerWidth = header;
    if (count <= 0) return layout;
    const int stretch = data.GetStretchColumn();
    const bool storedPercents = mode == kWidthNeighbour && data.GetStoredWidthCount() > 0;
    auto percent = [&](int k) { return storedPercents ? data.GetColumnWidthPercent(k) : data.GetColumnPercent(k); };
    // The width another column is expected to take, counted before the stretch column gets its
    // share; -1 from the source means no fixed width, and the percentage decides.
    auto wanted = [&](int k) {
        const int fixed = data.GetColumnWidth(k);
        return least.Fit(k, fixed != -1 ? fixed : MulDiv(width, percent(k), 100), data.GetMaxColumnWidth(k));
    };

    layout.widths.reserve(static_cast<size_t>(count));
    int total = 0;
    for (int k = 0; k < count; ++k) {
        int d = data.GetColumnWidth(k);
        if (k == stretch && d == -1) {
            int others = 0;
            for (int j = 0; j < count; ++j) {
                if (j != k) others += wanted(j);
            }
            d = std::max(width - others, kGridMinStretchWidth);
        } else if (d == -1) {
            d = MulDiv(width, percent(k), 100);
        }
        d = Clamp(data, k, d, least);
        // The last column is pulled back to end one pixel inside the width. Neighbour mode does so
        // for any overrun, shared mode just for one of up to 2 pixels. At width 400 with 300 used,
        // a last column of 101 becomes 99; at 110 shared mode leaves it.
        if (k == count - 1 && (mode == kWidthNeighbour || mode == kWidthShared)) {
            const int end = total + d;
            const bool cut = mode == kWidthNeighbour ? end >= width : end >= width && end - width <= 2;
            if (cut) d = least.Fit(k, width - total - 1, d);
        }
        layout.widths.push_back(d);
        total += d;
    }
    return layout;
}

int ClampTrackedWidth(CPGridData& data, int gridColumn, int width, int columnLeft, int rightEdge, int amountWidth,
                      int titleWidth) {
    // The limits run from weakest to strongest: right edge, maximum, minimum. With the column at
    // 100 and the edge at 300, a drag to 250 gives 194; a minimum of 200 would lift that to 200.
    if (!data.IsTrackUnclipped()) width = std::min(width, rightEdge - kGridMinTrackWidth - columnLeft);
    const int maximum = data.GetMaxTrackWidth(gridColumn);
    if (maximum != -1) width = std::min(width, maximum);
    const int minimum = data.GetMinTrackWidth(gridColumn);
    width = std::max(width, minimum != -1 ? minimum : kGridMinTrackWidth);
    // Amount and title come last and may push the border past the right-edge limit. Without a
    // track maximum the amount is widened for in full.
    return FitTitleWidth(FitAmountWidth(width, amountWidth, maximum != -1 ? std::max(maximum, width) : INT_MAX),
                         titleWidth);
}
