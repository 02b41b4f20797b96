// The content of a list box without its window: the entries (texts whose
// columns are separated by tabs, each with an optional hidden item text),
// the selection, the caret and the top entry, and the list's rules on them:
// adding entries from tab-separated texts, the type-ahead search by a
// column, the sort by a column and the colours of an entry.
//
// CPList (PList.h) is a view over one CListBoxModel: the model is the list's
// content, the widget shows it and passes the user's clicks and keys on. A
// view listens through CListBoxObserver.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/CString.h"
#include "platform/Geometry.h"
#include "uiframework/dialog/PColor.h"

class CListBoxObserver {
public:
    virtual ~CListBoxObserver() = default;
    // Around a change of every entry (emptied, refilled, sorted).
    virtual void OnBeginReset() {}
    virtual void OnEndReset() {}
    // Around one entry put in at index, or taken out there.
    virtual void OnBeginInsert(int index) {}
    virtual void OnEndInsert() {}
    virtual void OnBeginRemove(int index) {}
    virtual void OnEndRemove() {}
    // Selection or caret changed.
    virtual void OnSelectionChanged() {}
    virtual void OnTopIndexChanged() {}
};

// One entry: its text, its hidden item text, whether it is selected and,
// in a check list, its tick and whether it may be ticked.
struct ListBoxEntry {
    CString text;
    std::optional<CString> itemText;
    bool selected = false;
    int check = 0;
    bool enabled = true;
};

class CListBoxModel {
public:
    // The answer of an operation the list refuses.
    static constexpr int kError = -1;

    explicit CListBoxModel(bool singleSelection = true) : m_single(singleSelection) {}
    CListBoxModel(const CListBoxModel&) = delete;
    CListBoxModel& operator=(const CListBoxModel&) = delete;

    void SetObserver(CListBoxObserver* observer) { m_observer = observer; }
    bool IsSingleSelection() const { return m_single; }
    // A single-selection list keeps at most one selected entry (the caret's).
    void SetSingleSelection(bool single);
    // A sorted list adds every entry in its place (the Swedish order without
    // regard to case).
    bool IsSorted() const { return m_sorted; }
    void SetSorted(bool sorted) { m_sorted = sorted; }

    // Entries ----------------------------------------------------------------
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // The entry's text; empty for an index outside the list.
    CString GetText(int index) const;
    // At the end, or in its place in a sorted list; the index.
    int AddString(const CString& text);
    // Before index; -1 at the end. kError beyond the end.
    int InsertString(int index, const CString& text);
    // The number of entries left; kError for an index outside the list.
    int DeleteString(int index);
    void ResetContent();
    const std::vector<ListBoxEntry>& GetEntries() const { return m_entries; }
    // Puts new entries in place of all (one reset for the observer); the
    // caret goes to the given entry and the selection is the entries'.
    void ReplaceEntries(std::vector<ListBoxEntry> entries, int caret);

    // Item texts (an entry's hidden key) -------------------------------------
    // Nothing for an index outside the list.
    void SetItemText(int index, const CString& text);
    // The entry's item text; none when it has none or the index is outside.
    std::optional<CString> GetItemText(int index) const;
    void FreeItemText(int index);
    void FreeItemTexts();

    // A check list's ticks (0 or 1) and greyed entries; nothing (0, true)
    // for an index outside the list.
    void SetCheck(int index, int check);
    int GetCheck(int index) const;
    void SetEntryEnabled(int index, bool enabled);
    bool IsEntryEnabled(int index) const;
    // Set once an entry was given an item text; cleared by FreeItemTexts.
    bool OwnsItemTexts() const { return m_ownsItemTexts; }

    // Selection, caret and top entry -----------------------------------------
    // The selected entry of a single-selection list (-1 for none); the caret
    // of a multiple-selection list.
    int GetCurSel() const;
    // Selects the entry alone (-1: none) and puts the caret on it; false for
    // an index outside the list (the selection is then cleared).
    bool SetCurSel(int index);
    bool GetSel(int index) const;
    // -1 for every entry.
    void SetSel(int index, bool on);
    int GetSelCount() const;
    std::vector<int> GetSelectedItems() const;
    int GetCaretIndex() const { return m_caret; }
    void SetCaretIndex(int index);
    int GetTopIndex() const { return m_top; }
    void SetTopIndex(int index);

    // The same without telling the observer: a view takes over what the user
    // did in it.
    void TakeSelection(const std::vector<int>& selected, int caret);
    void TakeTopIndex(int index);

private:
    void NotifySelection();
    bool IsIndex(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<ListBoxEntry> m_entries;
    bool m_single = true;
    bool m_sorted = false;
    bool m_ownsItemTexts = false;
    int m_caret = -1;
    int m_top = 0;
    CListBoxObserver* m_observer = nullptr;
};

// The field of an entry in a column (0-based, fields separated by tabs).
CString GetListColumnText(const CString& entry, int column);

// Outcome of a type-ahead search.
enum class ListSearchResult {
    kIgnored,   // a negative column: nothing happened
    kCleared,   // an empty text: a single-selection list selects nothing
    kFound,     // the entry became the selection (or the caret)
    kNotFound,  // an empty list or no entry matches: beep, nothing changed
};

// The list's type-ahead search: with a text, from the current entry (the
// selection, or the caret of a multiple-selection list, or the first entry)
// on, each entry is tried once, wrapping after the last; the first whose
// field in the column begins with the text, without regard to case, becomes
// the selection (or the caret). found receives it.
// equals, when given, compares a field's beginning with the text.
ListSearchResult SearchListBox(CListBoxModel& model, int column, const CString& text, int* found = nullptr,
                               const std::function<bool(const CString&, const CString&)>& equals = {});

// Sorts the entries by their field in the column, in the Swedish order
// without regard to case; equal fields keep their former order ascending
// and take the reverse of it descending. Item texts go with their entries,
// selected entries stay selected, and the current entry (the selection or
// the caret) keeps its distance from the top entry. True when there was a
// current entry (the list then tells its owner of a selection change). When
// memory runs out the user is told and the list stays as it was (false).
// compare, when given, compares two fields (< 0, 0, > 0).
bool SortListBox(CListBoxModel& model, int column, bool descending,
                 const std::function<int(const CString&, const CString&)>& compare = {});

// The colours of one entry.
struct ListEntryColorQuery {
    bool selected = false;
    bool odd = false;              // odd index
    bool grayed = false;           // grayed or disabled
    bool listHasFocus = false;
    bool keepsHighlight = false;   // the list shows its selection highlighted without the focus
    bool alternateShading = false;
    COLORREF window = 0;
    COLORREF windowText = 0;
    COLORREF highlight = 0;
    COLORREF highlightText = 0;
    COLORREF grayText = 0;
};

struct ListEntryColors {
    COLORREF back;
    COLORREF text;
};

// A selected entry shows in the highlight colours while the list has the
// focus (or keeps its highlight, or runs in colours other than black on
// white), else grey with black text; other entries in the window colours,
// every odd one light grey with alternate shading on a white window.
ListEntryColors ChooseListEntryColors(const ListEntryColorQuery& q);
// The system's colours in the query.
ListEntryColorQuery SystemListEntryColors();

// How a cell's text is drawn.
struct ListCellFormat {
    int alignment = 0;      // 0 left, 1 centre, 2 right
    bool ellipsis = false;  // cut with "..."
    bool noClip = false;    // may run past its cell
};

// headerFlags: the list header's style flags, or none without a header.
ListCellFormat GetListCellFormat(int alignment, std::optional<unsigned> headerFlags, bool scrollsHorizontally,
                                 bool lastColumn);
// The cell of a column (its edges in list client coordinates) on an entry:
// one pixel in from a left-aligned column's left, two before its right edge
// (five for a right-aligned column).
CRect GetListCellRect(int columnLeft, int columnRight, int alignment, int top, int height);
