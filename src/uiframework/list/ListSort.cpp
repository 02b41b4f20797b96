/*
 * Sorts records by key with the former position as tie-breaker, and finds a typed beginning by
 * walking once round the list; both take their comparison from the caller.
 */
#include "uiframework/list/ListSort.h"

#include <algorithm>

int CompareListKeys(const CString& a, const CString& b) { return a.CollateNoCase(b.c_str()); }

void SortListRecords(std::vector<ListSortRecord>& records, bool descending, const ListKeyCompare& compare,
                     ListEqualKeys equal) {
    // The former position decides between equal keys, so the order is
    // total and the result does not depend on the sorting algorithm.
    const bool reverseEqual = descending && equal == ListEqualKeys::kReverseWhenDescending;
    // Keys B, A, B at positions 0, 1, 2 sorted descending give 0, 2, 1 with kKeepOrder and 2, 0, 1
    // with kReverseWhenDescending.
    std::sort(records.begin(), records.end(), [&](const ListSortRecord& a, const ListSortRecord& b) {
        int c = compare(a.key, b.key);
        if (descending) c = -c;
        if (c != 0) return c < 0;
        return reverseEqual ? a.position > b.position : a.position < b.position;
    });
}

int FindListMatch(int count, int start, const CString& text, const std::function<CString(int)>& field,
                  const ListKeyEquals& equals) {
    if (count <= 0 || text.IsEmpty()) return -1;
    if (start < 0 || start >= count) start = 0;
    const int length = text.GetLength();
    // With count 5 and start 3 the items are tried in the order 3, 4, 0, 1, 2.
    for (int n = 0; n < count; ++n) {
        const int item = (start + n) % count;
        const CString beginning = field(item).Left(length);
        if (equals ? equals(beginning, text) : beginning.CompareNoCase(text.c_str()) == 0) return item;
    }
    return -1;
}
