/*
 * Splits tab-separated texts into items and finds items and keys by linear search without regard
 * to case. CompleteComboText builds on the searches: a prefix match supplies the missing end of
 * the typed text, and FindSelectIndex then picks the item to select.
 */
#include "uiframework/controls/ItemLists.h"

#include "foundation/format/TextUtil.h"

namespace {

bool EqualNoCase(const CString& a, const CString& b) { return a.CompareNoCase(b.c_str()) == 0; }

}  // namespace

std::vector<CString> SplitItemFields(const CString& text) {
    CStringArray fields;
    SplitString(text.c_str(), fields, '\t', true);
    std::vector<CString> out;
    for (const CString& field : fields) {
        if (!field.IsEmpty()) out.push_back(field);
    }
    return out;
}

std::vector<KeyedItem> SplitKeyedFields(const CString& text) {
    std::vector<KeyedItem> out;
    for (const CString& field : SplitItemFields(text)) {
        // Later bars stay in the key: "Cash|10|A" gives the text "Cash" and the key "10|A".
        const int bar = field.Find('|');
        out.push_back(bar < 0 ? KeyedItem{field, CString()} : KeyedItem{field.Left(bar), field.Mid(bar + 1)});
    }
    return out;
}

int FindItemExact(const std::vector<CString>& items, const CString& text) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (EqualNoCase(items[i], text)) return static_cast<int>(i);
    }
    return -1;
}

int FindItemPrefix(const std::vector<CString>& items, const CString& text) {
    const int length = text.GetLength();
    for (size_t i = 0; i < items.size(); ++i) {
        // An empty text matches the first item, whatever it is.
        if (items[i].GetLength() >= length && EqualNoCase(items[i].Left(length), text)) return static_cast<int>(i);
    }
    return -1;
}

int FindSelectIndex(const std::vector<CString>& items, const CString& text) {
    const size_t count = items.size();
    for (size_t n = 1; n <= count; ++n) {
        // Three items are visited in the order 1, 2, 0. An empty list never enters the loop, so
        // there is no division by zero.
        const size_t i = n % count;
        if (EqualNoCase(items[i], text)) return static_cast<int>(i);
    }
    return -1;
}

int FindItemKey(const std::vector<std::optional<CString>>& keys, const CString& key) {
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] && EqualNoCase(*keys[i], key)) return static_cast<int>(i);
    }
    return -1;
}

std::optional<ComboCompletion> CompleteComboText(const std::vector<CString>& items, const CString& text, int typedLength) {
    const int typed = text.GetLength();
    // An item that equals the text ends it here, even if a longer item begins with the same text.
    if (typed == typedLength || typed == 0 || FindItemExact(items, text) >= 0) return std::nullopt;
    const int prefix = FindItemPrefix(items, text);
    if (prefix < 0) return std::nullopt;
    // The typed characters over the beginning of the item, then selected as
    // the combo selects a text: the item shows in its own spelling.
    const int item = FindSelectIndex(items, text + items[static_cast<size_t>(prefix)].Mid(typed));
    if (item < 0) return std::nullopt;
    const CString& shown = items[static_cast<size_t>(item)];
    // Typing "sto" with an item "Stockholm" shows "Stockholm" with characters 3 to 9 selected, so
    // the next key typed replaces the completed part.
    return ComboCompletion{item, shown, typed, shown.GetLength()};
}
