// The entries of a combo cell and their keys, kept without a window: the
// list a combo cell's drop-down shows, filled from a data source's choice
// list (lines), from a tab-separated list, or from keyed items
// ("text|key"), and the rules that pick an entry for a value.
#pragma once

#include <optional>
#include <vector>

#include "platform/CString.h"

class CGridComboItems {
public:
    struct Item {
        CString text;
        std::optional<CString> key;
    };

    int GetCount() const { return static_cast<int>(m_items.size()); }
    const Item& GetItem(int index) const { return m_items[static_cast<size_t>(index)]; }
    CString GetText(int index) const;

    // Empties the list and forgets the keys.
    void ResetContent();
    // Adds an entry at the end; its index.
    int AddString(const CString& text);
    // Inserts an entry (at the end for -1 or an index past it); its index.
    int InsertString(int index, const CString& text);

    // Entries with keys: a copy of the key text is kept with the entry; the
    // whole-number forms write the key as a decimal number.
    int InsertStringKey(int index, const CString& text, int key);
    int InsertStringData(int index, const CString& text, const CString& key);
    int AddStringKey(const CString& text, int key);
    int AddStringData(const CString& text, const CString& key);
    void DeleteItemData(int index);
    // The entry's key; nothing when no entry carries keys or the index is
    // outside the list.
    std::optional<CString> GetItemKey(int index) const;
    bool HasKeys() const { return m_hasKeys; }

    // The selection (-1: none).
    int GetCurSel() const { return m_selection; }
    void SetCurSel(int index);
    // The selected entry's key as a number and as text; the selection's index.
    int GetSelKey(int& key) const;
    int GetSelKeyText(CString& key) const;
    // Selects the first entry whose key is the number (the text) compared
    // without regard to case; clears the selection when none is.
    int SelectKey(int key);
    int SelectKeyText(const CString& key);

    // The lines of a data source's choice list, in order (entries separated
    // by line feeds; a carriage return before one is dropped).
    void SetLines(const CString& lines);
    // Entries separated by tabs; empty ones are skipped.
    void SetChoiceList(const CString& list);
    // Tab-separated entries "text|key" (without '|' the key is empty);
    // empty entries are skipped.
    void SetKeyedChoiceList(const CString& list);

    // The first entry, from the start, that begins with the text compared
    // without regard to case; -1 for none.
    int FindStringPrefix(const CString& text) const;
    // The first entry equal to the text; -1 for none.
    int FindStringExact(const CString& text) const;
    // Picks the entry a cell's value stands for: by prefix for a value, the
    // exact empty entry for an empty one unless the combo has an edit part.
    // The selection's index, -1 when no entry fits (the selection is then
    // cleared).
    int SelectValue(const CString& value, bool hasEditPart);

private:
    std::vector<Item> m_items;
    int m_selection = -1;
    bool m_hasKeys = false;
};

// The width of a dropped list: the widest entry plus the edges and the
// scroll bar, at most maxWidth; maxWidth -1 leaves the width alone
// (nothing).
std::optional<int> ComboDropDownWidth(int maxWidth, int widestText, int edgeWidth, int scrollBarWidth);

// The height of a dropped list of rows rows (other than 8) over count
// entries: the smaller of the two, times the line height, plus twice the
// border; nothing (the list's own height) for 8 rows.
std::optional<int> ComboDropDownHeight(int rows, int count, int lineHeight, int border);
