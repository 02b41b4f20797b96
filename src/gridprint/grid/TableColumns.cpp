#include "gridprint/grid/TableColumns.h"

#include <algorithm>

std::vector<TableColumnSpan> LayOutTableColumns(const std::vector<int>& shares, int stretchColumn) {
    const int count = static_cast<int>(shares.size());
    long long sum = 0;
    for (int c = 0; c < count; ++c)
        if (c != stretchColumn) sum += shares[static_cast<size_t>(c)];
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
