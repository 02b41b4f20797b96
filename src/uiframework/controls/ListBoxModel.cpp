/*
 * Holds the entries of a list box with their selection, caret, first visible row, ticks and item
 * texts, and tells an observer about changes. Inserts, removals and resets are wrapped in a begin
 * and an end call, with the entries changed between them. The Take methods store a state without
 * calling the observer, while their Set counterparts report it. SearchListBox and SortListBox work
 * on the model from outside through its public methods; the colour and cell functions at the end
 * use no model.
 */
#include "uiframework/controls/ListBoxModel.h"

#include <algorithm>
#include <new>

#include "foundation/env/Message.h"
#include "foundation/env/OutOfMemoryNotice.h"
#include "foundation/format/TextUtil.h"
#include "uiframework/list/ListHeader.h"
#include "uiframework/list/ListSort.h"

// ---------------------------------------------------------------------------
// Entries

void CListBoxModel::SetSingleSelection(bool single) {
    m_single = single;
    if (!single) return;
    // The caret's entry is kept if it is selected, otherwise the first selected one. With nothing
    // selected keep is -1, which matches no entry. Going back to multiple selection changes no
    // entry, as the method has then already returned.
    const int keep = GetSel(m_caret) ? m_caret : (GetSelCount() > 0 ? GetSelectedItems().front() : -1);
    for (int i = 0; i < GetCount(); ++i) m_entries[static_cast<size_t>(i)].selected = i == keep;
    NotifySelection();
}

CString CListBoxModel::GetText(int index) const { return IsIndex(index) ? m_entries[static_cast<size_t>(index)].text : CString(); }

int CListBoxModel::AddString(const CString& text) {
    // The search below relies on the entries already being in CompareListKeys order. A new text
    // equal to existing ones lands after them.
    if (!m_sorted) return InsertString(-1, text);
    // After the entries that do not sort behind it.
    const auto at = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&text](const ListBoxEntry& e) { return CompareListKeys(e.text, text) > 0; });
    return InsertString(static_cast<int>(at - m_entries.begin()), text);
}

int CListBoxModel::InsertString(int index, const CString& text) {
    // An index equal to the count is valid and appends, just as -1 does.
    if (index < -1 || index > GetCount()) return kError;
    if (index == -1) index = GetCount();
    if (m_observer) m_observer->OnBeginInsert(index);
    m_entries.insert(m_entries.begin() + index, ListBoxEntry{text, std::nullopt, false});
    // The caret stays with its entry: at 2, an insert at 2 or before moves it to 3. A caret of -1
    // is below every index and stays.
    if (m_caret >= index) ++m_caret;
    if (m_observer) m_observer->OnEndInsert();
    return index;
}

int CListBoxModel::DeleteString(int index) {
    if (!IsIndex(index)) return kError;
    const bool wasSelected = m_entries[static_cast<size_t>(index)].selected;
    if (m_observer) m_observer->OnBeginRemove(index);
    m_entries.erase(m_entries.begin() + index);
    // A caret on the deleted entry stays at its number, and so lands on the next entry, unless the
    // last one was deleted. With four entries and the caret at 3, deleting 3 gives 2; deleting the
    // sole entry gives -1.
    if (m_caret > index || m_caret >= GetCount()) --m_caret;
    if (m_top > 0 && m_top >= GetCount()) m_top = std::max(0, GetCount() - 1);
    if (m_observer) m_observer->OnEndRemove();
    // This comes after OnEndRemove, so the observer sees the finished list when it hears of the
    // lost selection.
    if (wasSelected) NotifySelection();
    return GetCount();
}

void CListBoxModel::ResetContent() {
    if (m_observer) m_observer->OnBeginReset();
    m_entries.clear();
    // The item texts went with the entries, so there is nothing left for FreeItemTexts to do.
    m_ownsItemTexts = false;
    m_caret = -1;
    m_top = 0;
    if (m_observer) m_observer->OnEndReset();
}

void CListBoxModel::ReplaceEntries(std::vector<ListBoxEntry> entries, int caret) {
    if (m_observer) m_observer->OnBeginReset();
    m_entries = std::move(entries);
    // The new entries may carry several selected ones; in single selection the first keeps its
    // mark and the later ones lose theirs. NotifySelection is not called, which is left to the
    // caller.
    if (m_single) {
        bool seen = false;
        for (ListBoxEntry& e : m_entries) {
            if (e.selected && seen) e.selected = false;
            seen = seen || e.selected;
        }
    }
    m_caret = IsIndex(caret) ? caret : -1;
    // The inner max gives an empty list the range 0 to 0, since clamp needs an upper bound that is
    // not below the lower.
    m_top = std::clamp(m_top, 0, std::max(0, GetCount() - 1));
    if (m_observer) m_observer->OnEndReset();
}

// ---------------------------------------------------------------------------
// Ticks

void CListBoxModel::SetCheck(int index, int check) {
    if (IsIndex(index)) m_entries[static_cast<size_t>(index)].check = check;
}

int CListBoxModel::GetCheck(int index) const { return IsIndex(index) ? m_entries[static_cast<size_t>(index)].check : 0; }

void CListBoxModel::SetEntryEnabled(int index, bool enabled) {
    if (IsIndex(index)) m_entries[static_cast<size_t>(index)].enabled = enabled;
}

bool CListBoxModel::IsEntryEnabled(int index) const {
    // An index outside the list counts as enabled.
    return !IsIndex(index) || m_entries[static_cast<size_t>(index)].enabled;
}

// ---------------------------------------------------------------------------
// Item texts

void CListBoxModel::SetItemText(int index, const CString& text) {
    if (!IsIndex(index)) return;
    m_entries[static_cast<size_t>(index)].itemText = text;
    m_ownsItemTexts = true;
}

std::optional<CString> CListBoxModel::GetItemText(int index) const {
    return IsIndex(index) ? m_entries[static_cast<size_t>(index)].itemText : std::nullopt;
}

void CListBoxModel::FreeItemText(int index) {
    // The flag m_ownsItemTexts stays set, because other entries may still have texts for
    // FreeItemTexts to clear.
    if (IsIndex(index)) m_entries[static_cast<size_t>(index)].itemText.reset();
}

void CListBoxModel::FreeItemTexts() {
    if (!m_ownsItemTexts) return;
    for (ListBoxEntry& e : m_entries) e.itemText.reset();
    m_ownsItemTexts = false;
}

// ---------------------------------------------------------------------------
// Selection

void CListBoxModel::NotifySelection() {
    if (m_observer) m_observer->OnSelectionChanged();
}

int CListBoxModel::GetCurSel() const {
    // With multiple selection this is the caret, whether or not its entry is selected.
    if (!m_single) return m_caret;
    for (int i = 0; i < GetCount(); ++i) {
        if (m_entries[static_cast<size_t>(i)].selected) return i;
    }
    return -1;
}

bool CListBoxModel::SetCurSel(int index) {
    // The old selection goes even when the index is invalid. -1 is the regular way to clear and
    // returns true, other invalid indexes return false; in both cases the caret stays where it
    // was.
    for (ListBoxEntry& e : m_entries) e.selected = false;
    const bool valid = IsIndex(index);
    if (valid) {
        m_entries[static_cast<size_t>(index)].selected = true;
        m_caret = index;
    }
    NotifySelection();
    return valid || index == -1;
}

bool CListBoxModel::GetSel(int index) const { return IsIndex(index) && m_entries[static_cast<size_t>(index)].selected; }

void CListBoxModel::SetSel(int index, bool on) {
    if (index == -1) {
        // Selecting all entries would break the rule of one selected entry, so it is ignored;
        // clearing all is allowed.
        if (m_single && on) return;
        for (ListBoxEntry& e : m_entries) e.selected = on;
    } else if (!IsIndex(index)) {
        return;
    } else if (m_single && on) {
        // SetCurSel clears the other entries, moves the caret and notifies, so the call at the end
        // must not follow. The other paths leave the caret alone.
        SetCurSel(index);
        return;
    } else {
        m_entries[static_cast<size_t>(index)].selected = on;
    }
    NotifySelection();
}

int CListBoxModel::GetSelCount() const {
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [](const ListBoxEntry& e) { return e.selected; }));
}

std::vector<int> CListBoxModel::GetSelectedItems() const {
    std::vector<int> out;
    for (int i = 0; i < GetCount(); ++i) {
        if (m_entries[static_cast<size_t>(i)].selected) out.push_back(i);
    }
    return out;
}

void CListBoxModel::SetCaretIndex(int index) {
    if (!IsIndex(index)) return;
    m_caret = index;
    // No entry's selected mark changes, but the observer is told, as GetCurSel returns the caret
    // with multiple selection.
    NotifySelection();
}

void CListBoxModel::SetTopIndex(int index) {
    const int top = std::clamp(index, 0, std::max(0, GetCount() - 1));
    // The comparison uses the clamped value, so asking for a row past the end while already at the
    // last one reports nothing.
    if (top == m_top) return;
    m_top = top;
    if (m_observer) m_observer->OnTopIndexChanged();
}

void CListBoxModel::TakeSelection(const std::vector<int>& selected, int caret) {
    // The given indexes replace the whole selection and invalid ones are skipped. The
    // single-selection rule is not applied here, so the caller must pass at most one index in that
    // mode.
    for (ListBoxEntry& e : m_entries) e.selected = false;
    for (const int i : selected) {
        if (IsIndex(i)) m_entries[static_cast<size_t>(i)].selected = true;
    }
    m_caret = IsIndex(caret) ? caret : -1;
}

void CListBoxModel::TakeTopIndex(int index) { m_top = std::clamp(index, 0, std::max(0, GetCount() - 1)); }

// ---------------------------------------------------------------------------
// Search and sort

CString GetListColumnText(const CString& entry, int column) { return GetField(entry.c_str(), column, '\t'); }

ListSearchResult SearchListBox(CListBoxModel& model, int column, const CString& text, int* found,
                               const std::function<bool(const CString&, const CString&)>& equals) {
    // Set first, so that each early return leaves -1 behind.
    if (found) *found = -1;
    if (column < 0) return ListSearchResult::kIgnored;
    if (text.IsEmpty()) {
        // With multiple selection an empty text changes nothing, though the result is kCleared as
        // well.
        if (model.IsSingleSelection()) model.SetCurSel(-1);
        return ListSearchResult::kCleared;
    }
    const int start = model.IsSingleSelection() ? model.GetCurSel() : model.GetCaretIndex();
    const int match = FindListMatch(model.GetCount(), start, text,
                                    [&model, column](int item) { return GetListColumnText(model.GetText(item), column); }, equals);
    if (match < 0) {
        // Without a match the selection and the caret stay as they were.
        MessageBeep();
        return ListSearchResult::kNotFound;
    }
    if (model.IsSingleSelection()) {
        model.SetCurSel(match);
    } else {
        // With multiple selection a hit moves the caret and selects nothing.
        model.SetCaretIndex(match);
    }
    if (found) *found = match;
    return ListSearchResult::kFound;
}

bool SortListBox(CListBoxModel& model, int column, bool descending,
                 const std::function<int(const CString&, const CString&)>& compare) {
    const bool single = model.IsSingleSelection();
    const int current = single ? model.GetCurSel() : model.GetCaretIndex();
    // The distance keeps the current entry at the same height in the view: at 7 with the top at 5
    // it is 2, and if sorting moves the entry to 12, the top becomes 10.
    const int distance = current - model.GetTopIndex();
    std::vector<ListBoxEntry> entries;
    int now = -1;
    try {
        std::vector<ListSortRecord> records;
        records.reserve(static_cast<size_t>(model.GetCount()));
        for (int i = 0; i < model.GetCount(); ++i) {
            // Light records are sorted instead of the entries; the first field remembers where
            // each entry stood, so it can be fetched afterwards.
            records.push_back({i, GetListColumnText(model.GetText(i), column), model.GetText(i), 0,
                               single ? i == current : model.GetSel(i)});
        }
        SortListRecords(records, descending, compare ? ListKeyCompare(compare) : ListKeyCompare(CompareListKeys),
                        ListEqualKeys::kReverseWhenDescending);
        entries.reserve(records.size());
        for (const ListSortRecord& r : records) {
            // Finds the new place of the entry that was current. Without a current entry no
            // position matches and now stays -1.
            if (r.position == current) now = static_cast<int>(entries.size());
            // The entry moves whole: its item text, tick and state go with it.
            ListBoxEntry moved = model.GetEntries()[static_cast<size_t>(r.position)];
            moved.selected = r.selected;
            entries.push_back(std::move(moved));
        }
    } catch (const std::bad_alloc&) {
        // Until now only copies were made, so the model still has its old order and selection.
        NotifyOutOfMemory();
        return false;
    }
    // Without a current entry the caret goes to the first one. The list is sorted in that case
    // too, although the result is false.
    model.ReplaceEntries(std::move(entries), now < 0 ? 0 : now);
    if (now < 0) {
        model.SetTopIndex(0);
        return false;
    }
    model.SetTopIndex(std::max(0, now - distance));
    // ReplaceEntries did not report the selection; this does.
    if (single) model.SetCurSel(now);
    return true;
}

// ---------------------------------------------------------------------------
// Colours and cells

ListEntryColors ChooseListEntryColors(const ListEntryColorQuery& q) {
    constexpr COLORREF kWhite = RGB(255, 255, 255);
    if (q.selected) {
        // A selected entry turns grey when the list lacks the focus, unless it is to keep its
        // highlight. The grey is used solely with black text on a white window; under other system
        // colours the highlight stays.
        if (q.keepsHighlight || q.listHasFocus || q.window != kWhite || q.windowText != RGB(0, 0, 0))
            return {q.highlight, q.highlightText};
        return {RGB(192, 192, 192), RGB(0, 0, 0)};
    }
    // Shading the odd rows is limited to a white window, as the fixed light grey is chosen without
    // regard to other backgrounds.
    const COLORREF back = q.alternateShading && q.odd && q.window == kWhite ? RGB(244, 244, 244) : q.window;
    return {back, q.grayed ? q.grayText : q.windowText};
}

ListEntryColorQuery SystemListEntryColors() {
    // Only the system colours are filled in; the selection, focus and row state are for the caller
    // to set.
    ListEntryColorQuery q;
    q.window = GetSysColor(COLOR_WINDOW);
    q.windowText = GetSysColor(COLOR_WINDOWTEXT);
    q.highlight = GetSysColor(COLOR_HIGHLIGHT);
    q.highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    q.grayText = GetSysColor(COLOR_GRAYTEXT);
    return q;
}

ListCellFormat GetListCellFormat(int alignment, std::optional<unsigned> headerFlags, bool scrollsHorizontally,
                                 bool lastColumn) {
    ListCellFormat f;
    // Without header flags the cell gets alignment 0, no ellipsis and clipping.
    f.alignment = headerFlags ? alignment : 0;
    f.ellipsis = headerFlags && !(*headerFlags & LHS_NOELLIPSIS);
    // Text may run past its cell only in the last column, where no neighbour would be overwritten.
    f.noClip = scrollsHorizontally && headerFlags && (*headerFlags & LHS_NOELLIPSIS) && lastColumn && f.alignment == 0;
    return f;
}

CRect GetListCellRect(int columnLeft, int columnRight, int alignment, int top, int height) {
    // For a column from 100 to 160, alignment 0 gives 101 to 158 and alignment 2 gives 100 to 155.
    const int left = columnLeft + (alignment == 0 ? 1 : 0);
    const int right = columnRight - 2 - (alignment == 2 ? 3 : 0);
    // In a very narrow column the right edge could fall before the left; the max makes the width 0
    // instead of negative.
    return CRect(left, top, std::max(left, right), top + height);
}
