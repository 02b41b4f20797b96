// Filling, finding and completing the items of combo and list boxes,
// without a window.
#include <gtest/gtest.h>

#include "uiframework/controls/ItemLists.h"

namespace {

using Items = std::vector<CString>;

// A tab only separates: a field of length zero is dropped wherever it stands, so an index in the
// result counts the kept fields, not the tabs. "a\t\tb" has three fields and gives two items.
// Nothing is trimmed, so a field of one blank stays.
TEST(ItemLists, FillsSkipEmptyFields) {
    struct Case {
        const char* name;
        const char* text;
        Items expected;
    };
    const Case cases[] = {
        {"two tabs in a row add nothing between", "a\t\tb", {"a", "b"}},
        {"a tab at the end adds no empty item", "a\tb\t", {"a", "b"}},
        {"a tab at the start neither", "\ta", {"a"}},
        {"an empty text adds nothing", "", {}},
        {"blanks are text", " \tx", {" ", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SplitItemFields(c.text), c.expected);
    }
}

TEST(ItemLists, KeyedFieldsSplitAtTheFirstBar) {
    // Six fields give five items, as the empty one between the two tabs goes. "|9" is kept with an
    // empty text, because only a field without any characters counts as empty here.
    const std::vector<KeyedItem> items = SplitKeyedFields("Kontant|1\tBank|2\t\tUtan stapel\t|9\tA|b|c");
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].text, "Kontant");
    EXPECT_EQ(items[0].key, "1");
    EXPECT_EQ(items[1].text, "Bank");
    EXPECT_EQ(items[1].key, "2");
    EXPECT_EQ(items[2].text, "Utan stapel");
    EXPECT_EQ(items[2].key, "");
    EXPECT_EQ(items[3].text, "");
    EXPECT_EQ(items[3].key, "9");
    EXPECT_EQ(items[4].text, "A");
    EXPECT_EQ(items[4].key, "b|c");
}

TEST(ItemLists, KeysAreFoundWithoutRegardToCaseAndOnlyOnKeyedItems) {
    // An item without a key is nullopt, not an empty string, so searching for "" does not hit it.
    // The result is the position among all items, unkeyed ones included: key "2" is at 3.
    const std::vector<std::optional<CString>> keys = {CString("1"), std::nullopt, CString("Bank"), CString("2")};
    EXPECT_EQ(FindItemKey(keys, "2"), 3);
    EXPECT_EQ(FindItemKey(keys, "BANK"), 2);
    EXPECT_EQ(FindItemKey(keys, ""), -1);
    EXPECT_EQ(FindItemKey(keys, "3"), -1);
}

TEST(ItemLists, FindingItems) {
    const Items items = {"Kassa", "Bank", "Banktillgodohavanden", "Åkeri", "kassa"};
    EXPECT_EQ(FindItemExact(items, "BANK"), 1);
    EXPECT_EQ(FindItemExact(items, "Ban"), -1);
    EXPECT_EQ(FindItemExact(items, "åKERI"), 3);
    // Where several items begin with the text, the first in list order wins: "ban" fits both 1 and
    // 2 and gives 1. An empty text fits the first item.
    EXPECT_EQ(FindItemPrefix(items, "ban"), 1);
    EXPECT_EQ(FindItemPrefix(items, "bankt"), 2);
    EXPECT_EQ(FindItemPrefix(items, "Bankkonto"), -1);
    EXPECT_EQ(FindItemPrefix(items, ""), 0);
    // A combo selects a later one of equal items.
    EXPECT_EQ(FindSelectIndex(items, "kassa"), 4);
    EXPECT_EQ(FindSelectIndex({"x", "y", "x"}, "x"), 2);
    EXPECT_EQ(FindSelectIndex({"x", "y"}, "x"), 0);
    EXPECT_EQ(FindSelectIndex({"x"}, "X"), 0);
    EXPECT_EQ(FindSelectIndex({}, "x"), -1);
}

TEST(ItemLists, CompletionOfTypedText) {
    // typedLength is what had been typed before this edit, and a completion needs a longer text
    // than that. "B" after 0 characters completes; "B" after 1 does not, or Backspace could never
    // remove the completed part.
    const Items items = {"Bank", "Banktillgodohavanden", "Kassa"};
    struct Case {
        const char* name;
        const char* text;
        int typedLength;
        bool completes;
        const char* shown;
        int item;
        int selStart;
    };
    const Case cases[] = {
        {"B completes to Bank with ank selected", "B", 0, true, "Bank", 0, 1},
        {"the item shows in its own spelling", "ba", 1, true, "Bank", 0, 2},
        {"Backspace over the completion completes nothing", "B", 1, false, "", -1, 0},
        {"a t after Bank completes to the longer item", "Bankt", 4, true, "Banktillgodohavanden", 1, 5},
        {"an item typed whole needs no completion", "bank", 3, false, "", -1, 0},
        {"no item begins with the text", "Bx", 1, false, "", -1, 0},
        {"an empty text", "", 1, false, "", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ComboCompletion> done = CompleteComboText(items, c.text, c.typedLength);
        ASSERT_EQ(done.has_value(), c.completes);
        // The rows without a completion hold "", -1 and 0 only as fillers, which are not compared.
        if (!done) continue;
        EXPECT_EQ(done->text, c.shown);
        EXPECT_EQ(done->item, c.item);
        EXPECT_EQ(done->selStart, c.selStart);
        EXPECT_EQ(done->selEnd, done->text.GetLength());
    }
}

TEST(ItemLists, LongItemsAreComparedWhole) {
    // Two items of 200 characters that differ only after the 150th: a
    // comparison cut at 99 characters would take one for the other.
    const CString common(CString('k', 150));
    const Items items = {common + CString('a', 50), common + CString('b', 50)};
    EXPECT_EQ(FindItemExact(items, common + CString('b', 50)), 1);
    EXPECT_EQ(FindItemExact(items, common), -1);
    EXPECT_EQ(FindSelectIndex(items, common + CString('a', 50)), 0);
    EXPECT_EQ(FindItemPrefix(items, common + "b"), 1);
    // 151 characters after 150 count as typing on, so the last 49 of the 200 come back selected.
    const std::optional<ComboCompletion> done = CompleteComboText(items, common + "b", 150);
    ASSERT_TRUE(done.has_value());
    EXPECT_EQ(done->item, 1);
    EXPECT_EQ(done->text.GetLength(), 200);
    EXPECT_EQ(done->selStart, 151);
}

}  // namespace
