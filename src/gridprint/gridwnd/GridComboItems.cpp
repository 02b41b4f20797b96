/*
 * Keeps a list of texts with optional keys and one selected index, and fills it from raw strings.
 * The list setters cut their string with Split and pass each part through InsertString or
 * InsertStringData, so the selection and the key flag are kept up in one place. SetLines empties
 * the list first, while SetChoiceList and SetKeyedChoiceList add to what is there. Lookups scan
 * from the start, so the order of the entries decides which of several matches wins. The two
 * functions at the end work out the drop-down's size from plain numbers.
 */
#include "gridprint/gridwnd/GridComboItems.h"

#include <algorithm>
#include <string>

#include "foundation/format/TextUtil.h"

namespace {

// Empty parts are kept, and the callers decide what to do with them: "a\t\tb" gives "a", "" and
// "b", and an empty text gives one empty part.
std::vector<CString> Split(const CString& text, char separator) {
    std::vector<CString> parts;
    int start = 0;
    for (;;) {
        const int at = text.Find(separator, start);
        if (at < 0) {
            parts.push_back(text.Mid(start));
            return parts;
        }
        parts.push_back(text.Mid(start, at - start));
        start = at + 1;
    }
}

}  // namespace

CString CGridComboItems::GetText(int index) const {
    return index >= 0 && index < GetCount() ? m_items[static_cast<size_t>(index)].text : CString();
}

void CGridComboItems::ResetContent() {
    m_items.clear();
    m_selection = -1;
}

int CGridComboItems::AddString(const CString& text) { return InsertString(-1, text); }

int CGridComboItems::InsertString(int index, const CString& text) {
    // Both -1 and an index past the end become the count, so the insert position below is valid;
    // an index equal to the count also appends.
    if (index < 0 || index > GetCount()) index = GetCount();
    m_items.insert(m_items.begin() + index, Item{text, std::nullopt});
    // Keeps the same entry selected when one goes in at or before it: with entry 2 selected, an
    // insert at 1 makes the selection 3. A selection of -1 stays, since the index is at least 0
    // here.
    if (m_selection >= index) ++m_selection;
    return index;
}

int CGridComboItems::InsertStringKey(int index, const CString& text, int key) {
    return InsertStringData(index, text, CString(std::to_string(key).c_str()));
}

int CGridComboItems::InsertStringData(int index, const CString& text, const CString& key) {
    // The key goes to the index InsertString returns, because the one passed in may be -1 or past
    // the end.
    const int at = InsertString(index, text);
    m_items[static_cast<size_t>(at)].key = key;
    m_hasKeys = true;
    return at;
}

int CGridComboItems::AddStringKey(const CString& text, int key) { return InsertStringKey(-1, text, key); }

int CGridComboItems::AddStringData(const CString& text, const CString& key) { return InsertStringData(-1, text, key); }

void CGridComboItems::DeleteItemData(int index) {
    if (index >= 0 && index < GetCount()) m_items[static_cast<size_t>(index)].key.reset();
}

std::optional<CString> CGridComboItems::GetItemKey(int index) const {
    if (!m_hasKeys || index < 0 || index >= GetCount()) return std::nullopt;
    return m_items[static_cast<size_t>(index)].key;
}

void CGridComboItems::SetCurSel(int index) { m_selection = index >= 0 && index < GetCount() ? index : -1; }

int CGridComboItems::GetSelKey(int& key) const {
    CString text;
    const int index = GetSelKeyText(text);
    // A selection without a key, or no selection, gives an empty text and so the number 0; the
    // returned index tells no selection apart from a real key 0.
    key = std::atoi(text);
    return index;
}

int CGridComboItems::GetSelKeyText(CString& key) const {
    const std::optional<CString> found = GetItemKey(m_selection);
    key = found ? *found : CString();
    return m_selection;
}

int CGridComboItems::SelectKey(int key) { return SelectKeyText(CString(std::to_string(key).c_str())); }

int CGridComboItems::SelectKeyText(const CString& key) {
    for (int k = 0; k < GetCount(); ++k) {
        const std::optional<CString>& itemKey = m_items[static_cast<size_t>(k)].key;
        // Entries without a key are passed over, so an empty key text finds just an entry whose
        // key is present and empty.
        if (itemKey && itemKey->CompareNoCase(key) == 0) {
            m_selection = k;
            return k;
        }
    }
    m_selection = -1;
    return -1;
}

void CGridComboItems::SetLines(const CString& lines) {
    ResetContent();
    if (lines.IsEmpty()) return;
    // "A\r\nB\r\n" splits into "A\r", "B\r" and "". The last part is dropped and the loop strips
    // the carriage returns, leaving "A" and "B". An empty line in the middle stays as an empty
    // entry.
    std::vector<CString> parts = Split(lines, '\n');
    // A line feed ends its line: a list that ends with one has no empty line after it.
    if (lines[lines.GetLength() - 1] == '\n') parts.pop_back();
    for (CString line : parts) {
        if (!line.IsEmpty() && line[line.GetLength() - 1] == '\r') line = line.Left(line.GetLength() - 1);
        AddString(line);
    }
}

void CGridComboItems::SetChoiceList(const CString& list) {
    for (const CString& item : Split(list, '\t')) {
        if (!item.IsEmpty()) AddString(item);
    }
}

void CGridComboItems::SetKeyedChoiceList(const CString& list) {
    for (const CString& item : Split(list, '\t')) {
        if (item.IsEmpty()) continue;
        InsertStringData(-1, GetField(item, 0, '|'), GetField(item, 1, '|'));
    }
}

int CGridComboItems::FindStringPrefix(const CString& text) const {
    for (int k = 0; k < GetCount(); ++k) {
        if (m_items[static_cast<size_t>(k)].text.Left(text.GetLength()).CompareNoCase(text) == 0) return k;
    }
    return -1;
}

int CGridComboItems::FindStringExact(const CString& text) const {
    for (int k = 0; k < GetCount(); ++k) {
        if (m_items[static_cast<size_t>(k)].text == text) return k;
    }
    return -1;
}

int CGridComboItems::SelectValue(const CString& value, bool hasEditPart) {
    int index = -1;
    // An empty text is a prefix of any entry and would pick the first one, so an empty value never
    // goes to the prefix search.
    if (!value.IsEmpty()) {
        index = FindStringPrefix(value);
    } else if (!hasEditPart) {
        index = FindStringExact(value);
    }
    m_selection = index;
    return index;
}

std::optional<int> ComboDropDownWidth(int maxWidth, int widestText, int edgeWidth, int scrollBarWidth) {
    if (maxWidth == -1) return std::nullopt;
    // With a widest text of 120, edges of 2 and a scroll bar of 17 the list needs 120 + 4 + 17 + 2
    // = 143 pixels; a maxWidth of 100 would hold it to 100.
    return std::min(maxWidth, widestText + 2 * edgeWidth + scrollBarWidth + 2);
}

std::optional<int> ComboDropDownHeight(int rows, int count, int lineHeight, int border) {
    if (rows == 8) return std::nullopt;
    // Five rows over three entries of 16 pixels with a border of 1 give 3 * 16 + 2 = 50, so a
    // short list has no blank rows.
    return std::min(rows, count) * lineHeight + 2 * border;
}
