// The content of the program's list box without its window: entries, item
// texts, selection, the type-ahead search, the sort by a column and the
// colours of an entry.
#include <gtest/gtest.h>

#include "foundation/env/ScriptedMessageOutput.h"
#include "uiframework/controls/ListBoxModel.h"
#include "uiframework/list/ListHeader.h"

namespace {

// Reads the entries in their present order, so one comparison covers both content and position.
std::vector<CString> Texts(const CListBoxModel& model) {
    std::vector<CString> out;
    for (int i = 0; i < model.GetCount(); ++i) out.push_back(model.GetText(i));
    return out;
}

// Index -1 appends, so entries keep the order of the argument and the tests can name them by
// index. AddString would place them by text in a sorted model.
void Fill(CListBoxModel& model, const std::vector<const char*>& entries) {
    for (const char* e : entries) model.InsertString(-1, e);
}

TEST(ListBoxModel, InsertDeleteAndTheSortedAdd) {
    CListBoxModel model;
    // InsertString returns the index the entry got. An index past the end, such as 5 with three
    // entries, gives kError and inserts nothing.
    EXPECT_EQ(model.InsertString(0, "b"), 0);
    EXPECT_EQ(model.InsertString(-1, "d"), 1);
    EXPECT_EQ(model.InsertString(1, "c"), 1);
    EXPECT_EQ(model.InsertString(5, "x"), CListBoxModel::kError);
    EXPECT_EQ(Texts(model), (std::vector<CString>{"b", "c", "d"}));
    // The result is the number of entries left, not the index: three minus one is 2. After that
    // index 2 is past the end, hence the kError below.
    EXPECT_EQ(model.DeleteString(1), 2);
    EXPECT_EQ(model.DeleteString(2), CListBoxModel::kError);
    EXPECT_EQ(model.GetText(7), "");

    CListBoxModel sorted;
    sorted.SetSorted(true);
    // Case is ignored, or "Borås" would come before "alingsås". Å, Ä and Ö sort after z in the
    // order of the Swedish alphabet.
    for (const char* t : {"Örebro", "alingsås", "Borås", "Ängelholm", "Åmål", "zeta"}) sorted.AddString(t);
    EXPECT_EQ(Texts(sorted), (std::vector<CString>{"alingsås", "Borås", "zeta", "Åmål", "Ängelholm", "Örebro"}));
}

TEST(ListBoxModel, ItemTextsTravelWithTheirEntries) {
    CListBoxModel model;
    Fill(model, {"a", "b"});
    EXPECT_FALSE(model.OwnsItemTexts());
    model.SetItemText(1, "K2");
    // Inserting ahead moves "b" from 1 to 2, and its item text must move with it. The new entry
    // has no item text at all, which differs from an empty one.
    model.InsertString(0, "new");
    EXPECT_TRUE(model.OwnsItemTexts());
    EXPECT_EQ(model.GetItemText(2), CString("K2"));
    EXPECT_FALSE(model.GetItemText(0).has_value());
    EXPECT_FALSE(model.GetItemText(-1).has_value());
    // An index out of range is passed over silently when setting, and gives nullopt when reading.
    model.SetItemText(9, "ignored");
    model.FreeItemTexts();
    EXPECT_FALSE(model.GetItemText(2).has_value());
    EXPECT_FALSE(model.OwnsItemTexts());
}

TEST(ListBoxModel, SingleSelectionKeepsOneEntry) {
    CListBoxModel model;
    Fill(model, {"a", "b", "c"});
    EXPECT_EQ(model.GetCurSel(), -1);
    model.SetCurSel(1);
    // In a single-selection model selecting 2 also deselects 1, so there is never a second
    // selected entry to handle.
    model.SetSel(2, true);
    EXPECT_EQ(model.GetSelectedItems(), std::vector<int>{2});
    // A failed SetCurSel does not leave things as they were: it returns false and clears the
    // selection.
    EXPECT_FALSE(model.SetCurSel(5));
    EXPECT_EQ(model.GetCurSel(), -1);
    model.SetCurSel(2);
    // Deleting an entry above the selected one shifts the selection down with its entry, from 2 to
    // 1.
    model.DeleteString(0);
    EXPECT_EQ(model.GetCurSel(), 1);

    CListBoxModel multi(false);
    Fill(multi, {"a", "b", "c"});
    multi.SetSel(0, true);
    multi.SetSel(2, true);
    multi.SetCaretIndex(2);
    EXPECT_EQ(multi.GetSelCount(), 2);
    EXPECT_EQ(multi.GetCurSel(), 2);  // the caret
    // Of the selected entries 0 and 2 only the one at the caret survives the switch to single
    // selection.
    multi.SetSingleSelection(true);
    EXPECT_EQ(multi.GetSelectedItems(), std::vector<int>{2});
}

// The accounts list: number, name.
void FillAccounts(CListBoxModel& model) {
    Fill(model, {"1930\tFöretagskonto", "2081\tAktiekapital", "1510\tKundfordringar", "3010\tÅrets försäljning",
                 "2091\tBalanserad vinst", "1220\tInventarier"});
}

// The search tests the current entry first and then goes on, so a lengthened search text can stay
// on the entry it already found. From 3 with "1" it passes 3010 and 2091 and stops at 1220, entry
// 5. From 5 with "19" it passes 1220 and wraps to 1930, entry 0.
TEST(ListBoxModel, SearchStartsAtTheCurrentEntryAndWraps) {
    struct Case {
        const char* name;
        bool single;
        int current;
        int column;
        const char* text;
        ListSearchResult result;
        int found;
        int selectionAfter;  // GetCurSel (the caret of a multiple list)
        int beeps;
    };
    const Case cases[] = {
        {"the current entry itself when it matches", true, 2, 0, "1", ListSearchResult::kFound, 2, 2, 0},
        {"onwards from the current entry", true, 3, 0, "1", ListSearchResult::kFound, 5, 5, 0},
        {"wraps after the last entry", true, 5, 0, "19", ListSearchResult::kFound, 0, 0, 0},
        {"from the first entry without a current one", true, -1, 1, "b", ListSearchResult::kFound, 4, 4, 0},
        {"without regard to case, Swedish letters too", true, 0, 1, "årets", ListSearchResult::kFound, 3, 3, 0},
        {"no match beeps and keeps", true, 2, 1, "xyz", ListSearchResult::kNotFound, -1, 2, 1},
        {"an empty text clears a single selection", true, 2, 0, "", ListSearchResult::kCleared, -1, -1, 0},
        {"a negative column does nothing", true, 2, -1, "1", ListSearchResult::kIgnored, -1, 2, 0},
        {"a multiple-selection list moves its caret", false, 1, 1, "Ku", ListSearchResult::kFound, 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new output for each row, so that beeps counts that row's search alone.
        CScriptedMessageOutput output;
        CListBoxModel model(c.single);
        FillAccounts(model);
        if (c.current >= 0) model.SetCurSel(c.current);
        // The start value -2 is no result of the search, so the -1 expected in the rows without a
        // hit proves that the search wrote it.
        int found = -2;
        EXPECT_EQ(SearchListBox(model, c.column, c.text, &found), c.result);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(model.GetCurSel(), c.selectionAfter);
        EXPECT_EQ(output.beeps, c.beeps);
    }
}

TEST(ListBoxModel, SearchInAnEmptyListBeeps) {
    CScriptedMessageOutput output;
    CListBoxModel model;
    // The last argument, which receives the position, may be left out.
    EXPECT_EQ(SearchListBox(model, 0, "a"), ListSearchResult::kNotFound);
    EXPECT_EQ(output.beeps, 1);
}

TEST(ListBoxModel, SortKeepsTheSelectedEntrySelectedAtItsDistanceFromTheTop) {
    CListBoxModel model;
    FillAccounts(model);
    model.SetItemText(4, "BV");
    model.SetCurSel(4);  // 2091 Balanserad vinst
    // With the top at 3 the selected entry 4 stands one line below it. By number 2091 comes to
    // index 4 again, so the top must end at 3. The return value tells that a selection was there
    // to keep.
    model.SetTopIndex(3);
    EXPECT_TRUE(SortListBox(model, 0, false));
    EXPECT_EQ(Texts(model)[0], "1220\tInventarier");
    const int now = model.GetCurSel();
    EXPECT_EQ(model.GetText(now), "2091\tBalanserad vinst");
    EXPECT_EQ(model.GetItemText(now), CString("BV"));
    EXPECT_EQ(now - model.GetTopIndex(), 1);

    // Descending by name: the distance stays, but the top cannot go below 0.
    model.SetTopIndex(0);
    // The last entry, 3010, is five lines below the top. Descending by name it comes first, and 0
    // - 5 would put the top at -5, so it is held at 0.
    model.SetCurSel(model.GetCount() - 1);
    EXPECT_TRUE(SortListBox(model, 1, true));
    EXPECT_EQ(model.GetText(0), "3010\tÅrets försäljning");
    EXPECT_EQ(model.GetTopIndex(), 0);
}

// Descending is the exact reverse of ascending, ties included. A stable sort with the comparison
// turned round would instead give "b\t1" before "B\t3" and "a\t2" before "a\t4".
TEST(ListBoxModel, EqualKeysKeepTheirOrderAscendingAndReverseItDescending) {
    CListBoxModel model;
    Fill(model, {"b\t1", "a\t2", "B\t3", "a\t4"});
    EXPECT_FALSE(SortListBox(model, 0, false));
    EXPECT_EQ(Texts(model), (std::vector<CString>{"a\t2", "a\t4", "b\t1", "B\t3"}));
    SortListBox(model, 0, true);
    EXPECT_EQ(Texts(model), (std::vector<CString>{"B\t3", "b\t1", "a\t4", "a\t2"}));
}

TEST(ListBoxModel, SortWithoutSelectionGoesToTheTopAndAMultipleListKeepsItsSelection) {
    CListBoxModel model;
    FillAccounts(model);
    model.SetTopIndex(2);
    // False means that nothing was selected. There is then no entry to hold in place, and both top
    // and caret go to 0.
    EXPECT_FALSE(SortListBox(model, 0, false));
    EXPECT_EQ(model.GetTopIndex(), 0);
    EXPECT_EQ(model.GetCaretIndex(), 0);

    CListBoxModel multi(false);
    FillAccounts(multi);
    // The selection belongs to the entries, not to the indexes. 2081 goes from 1 to 3 and 1220
    // from 5 to 0, so they are listed in the new order, and the caret follows 2081.
    multi.SetSel(1, true);  // 2081
    multi.SetSel(5, true);  // 1220
    multi.SetCaretIndex(1);
    EXPECT_TRUE(SortListBox(multi, 0, false));
    std::vector<CString> selected;
    for (const int i : multi.GetSelectedItems()) selected.push_back(multi.GetText(i));
    EXPECT_EQ(selected, (std::vector<CString>{"1220\tInventarier", "2081\tAktiekapital"}));
    EXPECT_EQ(multi.GetText(multi.GetCaretIndex()), "2081\tAktiekapital");
}

// A selected entry turns grey only if the list lacks the focus, does not keep its highlight, and
// has black text on a white window; failing one of these it gets the highlight. Shading an odd
// entry likewise needs the white window, so that a list with its own colour is not striped with a
// grey that does not suit it.
TEST(ListBoxModel, EntryColours) {
    constexpr COLORREF kWhite = RGB(255, 255, 255);
    constexpr COLORREF kBlack = RGB(0, 0, 0);
    constexpr COLORREF kHigh = RGB(0, 0, 128);
    constexpr COLORREF kHighText = kWhite;
    constexpr COLORREF kGray = RGB(128, 128, 128);
    struct Case {
        const char* name;
        bool selected;
        bool odd;
        bool focus;
        bool keeps;
        bool shading;
        COLORREF window;
        COLORREF text;
        bool grayed;
        COLORREF back;
        COLORREF fore;
    };
    const Case cases[] = {
        {"unfocused selection in the standard colours is grey", true, false, false, false, true, kWhite, kBlack, false,
         RGB(192, 192, 192), kBlack},
        {"focused selection is highlighted", true, false, true, false, true, kWhite, kBlack, false, kHigh, kHighText},
        {"a list that keeps its highlight", true, false, false, true, true, kWhite, kBlack, false, kHigh, kHighText},
        {"other window colours keep the highlight", true, false, false, false, true, RGB(255, 255, 224), kBlack, false,
         kHigh, kHighText},
        {"other text colours keep the highlight", true, false, false, false, true, kWhite, RGB(0, 0, 64), false, kHigh,
         kHighText},
        {"an even entry", false, false, false, false, true, kWhite, kBlack, false, kWhite, kBlack},
        {"an odd entry is shaded", false, true, false, false, true, kWhite, kBlack, false, RGB(244, 244, 244), kBlack},
        {"no shading on another window colour", false, true, false, false, true, RGB(255, 255, 224), kBlack, false,
         RGB(255, 255, 224), kBlack},
        {"no shading when switched off", false, true, false, false, false, kWhite, kBlack, false, kWhite, kBlack},
        {"a disabled list's text is grey", false, false, false, false, true, kWhite, kBlack, true, kWhite, kGray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListEntryColorQuery q;
        q.selected = c.selected;
        q.odd = c.odd;
        q.listHasFocus = c.focus;
        q.keepsHighlight = c.keeps;
        q.alternateShading = c.shading;
        q.window = c.window;
        q.windowText = c.text;
        q.grayed = c.grayed;
        q.highlight = kHigh;
        q.highlightText = kHighText;
        q.grayText = kGray;
        const ListEntryColors colors = ChooseListEntryColors(q);
        EXPECT_EQ(colors.back, c.back);
        EXPECT_EQ(colors.text, c.fore);
    }
}

TEST(ListBoxModel, CellFormatAndPlace) {
    // Without a header style the alignment asked for is ignored: 2 becomes 0, and there is no
    // ellipsis. With a style, even 0, the 2 is used and long text gets an ellipsis.
    const ListCellFormat plain = GetListCellFormat(2, std::nullopt, false, true);
    EXPECT_EQ(plain.alignment, 0);
    EXPECT_FALSE(plain.ellipsis);
    const ListCellFormat right = GetListCellFormat(2, 0u, false, false);
    EXPECT_EQ(right.alignment, 2);
    EXPECT_TRUE(right.ellipsis);
    EXPECT_FALSE(right.noClip);
    // Text may run out of its cell only if the style forbids the ellipsis and both flags are set;
    // the two lines below each drop one flag.
    const ListCellFormat wide = GetListCellFormat(0, unsigned(LHS_NOELLIPSIS), true, true);
    EXPECT_FALSE(wide.ellipsis);
    EXPECT_TRUE(wide.noClip);
    EXPECT_FALSE(GetListCellFormat(0, unsigned(LHS_NOELLIPSIS), true, false).noClip);
    EXPECT_FALSE(GetListCellFormat(0, unsigned(LHS_NOELLIPSIS), false, true).noClip);

    // The arguments are left, right, alignment, top and height, so the bottom is 5 + 14 = 19. The
    // margins depend on the alignment: 0 takes 1 at the left and 2 at the right, 2 takes 5 at the
    // right only, and 1 takes 2 at the right only.
    EXPECT_EQ(GetListCellRect(10, 60, 0, 5, 14), CRect(11, 5, 58, 19));
    EXPECT_EQ(GetListCellRect(10, 60, 2, 5, 14), CRect(10, 5, 55, 19));
    EXPECT_EQ(GetListCellRect(10, 60, 1, 5, 14), CRect(10, 5, 58, 19));
}

}  // namespace
