/*
 * Turns column shares into adjoining begin and end positions for printed tables, and prints a
 * small mark ahead of a cell's box.
 */
#include "gridprint/grid/TableColumns.h"

#include <algorithm>

#include "printroad/print/LinePrint.h"
#include "printroad/print/PrintData.h"

std::vector<TableColumnSpan> LayOutTableColumns(const std::vector<int>& shares, int stretchColumn) {
    const int count = static_cast<int>(shares.size());
    long long sum = 0;
    for (int c = 0; c < count; ++c)
        if (c != stretchColumn) sum += shares[static_cast<size_t>(c)];
    // Never below 0: shares 30, 0, 50 with stretch column 1 leave it 20, so the spans are 0 to 30,
    // 30 to 50 and 50 to 100.
    const int stretchShare = 100 - static_cast<int>(std::min<long long>(sum, 100));

    std::vector<TableColumnSpan> spans(shares.size());
    int position = 0;
    for (int c = 0; c < count; ++c) {
        const int share = c == stretchColumn ? stretchShare : shares[static_cast<size_t>(c)];
        spans[static_cast<size_t>(c)] = {position, position + share};
        position += share;
    }
    return spans;
}

void PrintCellMark(CPrintData& data, const char* face, const CString& mark) {
    // The pending page break first, so the mark lands on the cell's page.
    if (CLinePrint* linePrint = data.GetLinePrint()) linePrint->CheckPageBreak();
    int x = 0;
    int y = 0;
    int page = 0;
    data.GetPosition(x, y, page);
    data.SetPosition(x + 25, y + 10, page);
    // This font is still set on return; the caller sets its own again before printing the cell.
    data.SetFont(face, 0x20, 4, false, false, false, false);
    data.PrintTextHere(mark, 0);
    data.SetPosition(x, y, page);
}
