// The rules of combo boxes and list boxes that need no window: filling from
// tab-separated texts, finding items and keys, and the combo's completion
// of typed text.
//
// Texts are compared whole, however long: an item of 200 characters is
// found, completed and selected like a short one.
#pragma once

#include <optional>
#include <vector>

#include "platform/CString.h"

// The non-empty fields of a tab-separated text, in order.
std::vector<CString> SplitItemFields(const CString& text);

// One field "text|key" of a keyed list: the part before the first '|' is
// the item's text, the part after it its key (empty when there is no '|').
struct KeyedItem {
    CString text;
    CString key;
};
// The non-empty fields of a tab-separated text, each split at its first '|'.
std::vector<KeyedItem> SplitKeyedFields(const CString& text);

// The first item equal to the text, without regard to case; -1 for none.
int FindItemExact(const std::vector<CString>& items, const CString& text);
// The first item that begins with the text, without regard to case; -1.
int FindItemPrefix(const std::vector<CString>& items, const CString& text);
// The item a combo selects for a text: the first item equal to it without
// regard to case, searching from the second item to the end and then the
// first, so that of equal items a later one wins over the first. -1.
int FindSelectIndex(const std::vector<CString>& items, const CString& text);

// The first key equal to the text without regard to case; items without a
// key never match. -1 for none.
int FindItemKey(const std::vector<std::optional<CString>>& keys, const CString& key);

// What completing a combo's typed text gives: the item selected, the text
// the combo then shows (the item's own) and the selection from the end of
// what was typed to the end of the text.
struct ComboCompletion {
    int item;
    CString text;
    int selStart;
    int selEnd;
};

// The completion of text, whose length at the last attempt was typedLength:
// only when the length changed, the text is not empty, no item equals it and
// an item begins with it. Deleting the completed part (the length goes back
// to the last one) therefore completes nothing; typing on does.
std::optional<ComboCompletion> CompleteComboText(const std::vector<CString>& items, const CString& text, int typedLength);
