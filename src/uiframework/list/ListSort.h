// The sort rule and the type-ahead search rule that every list with columns
// follows, without a window, so that each list implementation (and its
// tests) uses the same two routines.
#pragma once

#include <functional>
#include <vector>

#include "platform/CString.h"

// One entry of a list while it is being sorted.
struct ListSortRecord {
    int position = 0;   // before sorting
    CString key;        // the entry's field of the sort column
    CString text;       // the whole entry
    long long data = 0; // the entry's item data
    bool selected = false;
};

// Compares two sort keys: < 0, 0 or > 0.
using ListKeyCompare = std::function<int(const CString&, const CString&)>;
// Whether the beginning of a field equals a searched text.
using ListKeyEquals = std::function<bool(const CString&, const CString&)>;

// The lists' own key comparison: without regard to case, in the Swedish
// order (..., Z, Å, Ä, Ö).
int CompareListKeys(const CString& a, const CString& b);

// How a sort orders entries whose keys are equal.
enum class ListEqualKeys {
    kKeepOrder,              // their former order, also when descending
    kReverseWhenDescending,  // their former order ascending, its reverse descending
};

// Orders the records by key; equal keys keep their former order, also when
// descending, which then reverses only the order of unequal keys (or, with
// kReverseWhenDescending, the whole order).
void SortListRecords(std::vector<ListSortRecord>& records, bool descending,
                     const ListKeyCompare& compare = CompareListKeys, ListEqualKeys equal = ListEqualKeys::kKeepOrder);

// The type-ahead search: starting at start (or 0 when start is outside the
// list), each of the count items is tried once in order, wrapping after the
// last; the first whose field, cut to the length of the text, equals the
// text without regard to case (or by equals, when given) is the answer. -1
// when none matches, the text is empty or the list is.
int FindListMatch(int count, int start, const CString& text, const std::function<CString(int)>& field,
                  const ListKeyEquals& equals = {});
