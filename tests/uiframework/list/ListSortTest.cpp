// The sort and search rules every list with columns follows.
#include <gtest/gtest.h>

#include "uiframework/list/ListSort.h"

namespace {

// Checks the sort and the match search on plain records and strings, with no list window. One
// helper turns keys into records whose text joins the key and its starting index, such as "b#0",
// and another reads the texts back, so records with equal keys can be told apart after a sort. The
// search fetches each field through a callback and answers with an index, or -1.
std::vector<ListSortRecord> Records(const std::vector<const char*>& keys) {
    std::vector<ListSortRecord> records;
    for (size_t i = 0; i < keys.size(); ++i) {
        ListSortRecord r;
        r.position = static_cast<int>(i);
        r.key = keys[i];
        r.text = CString(keys[i]) + "#" + CString(std::to_string(i));
        records.push_back(r);
    }
    return records;
}

std::vector<std::string> Texts(const std::vector<ListSortRecord>& records) {
    std::vector<std::string> texts;
    for (const ListSortRecord& r : records) texts.push_back(r.text.str());
    return texts;
}

TEST(ListSort, EqualKeysKeepTheirOrderAndDescendingReversesOnlyUnequalOnes) {
    std::vector<ListSortRecord> records = Records({"b", "a", "B", "c", "a"});
    SortListRecords(records, false);
    // Without regard to case "b" and "B" are equal keys: their former order stays.
    EXPECT_EQ(Texts(records), (std::vector<std::string>{"a#1", "a#4", "b#0", "B#2", "c#3"}));
    // Makes each position the present row again, as it was before the first sort: a#1 now gets 0
    // and c#3 gets 4.
    for (size_t i = 0; i < records.size(); ++i) records[i].position = static_cast<int>(i);
    SortListRecords(records, true);
    // Simply reversing the ascending result would have put B#2 before b#0.
    EXPECT_EQ(Texts(records), (std::vector<std::string>{"c#3", "b#0", "B#2", "a#1", "a#4"}));
}

TEST(ListSort, KeysFollowTheSwedishAlphabet) {
    std::vector<ListSortRecord> records = Records({"Öst", "ärende", "Zeta", "Åmål", "alfa", "Ärlig"});
    SortListRecords(records, false);
    std::vector<std::string> keys;
    for (const ListSortRecord& r : records) keys.push_back(r.key.str());
    // ... Z, Å, Ä, Ö; case does not count.
    EXPECT_EQ(keys, (std::vector<std::string>{CString("alfa").str(), CString("Zeta").str(), CString("Åmål").str(),
                                              CString("ärende").str(), CString("Ärlig").str(), CString("Öst").str()}));
}

TEST(ListSort, AListMayCompareItsOwnWay) {
    std::vector<ListSortRecord> records = Records({"10", "9", "100"});
    // The sign of the difference decides: 9 - 10 = -1 puts "9" first, where a text order would
    // start with "10". The keys must be numbers, since std::stoi throws on others.
    SortListRecords(records, false, [](const CString& a, const CString& b) {
        return std::stoi(a.str()) - std::stoi(b.str());
    });
    EXPECT_EQ(Texts(records), (std::vector<std::string>{"9#1", "10#0", "100#2"}));
}

TEST(ListSort, TheSearchStartsAtTheCurrentItemAndWraps) {
    const std::vector<CString> names = {"Kassa", "Bank", "Kundfordringar", "Aktiekapital", "kassaflöde", "Årets resultat"};
    // The index is not checked here, so a start of -1 or 17 must be brought into range before a
    // field is fetched.
    auto field = [&](int item) { return names[static_cast<size_t>(item)]; };
    const int count = static_cast<int>(names.size());
    struct Case {
        const char* name;
        int start;
        const char* text;
        int found;
    };
    // A match must begin the field: "ka" from item 1 passes over Aktiekapital, which only contains
    // it, and finds kassaflöde at 4. "ban" from 5 fails there, wraps to 0 and stops at 1.
    const Case cases[] = {
        {"the current item itself matches", 0, "k", 0},
        {"from the current item on", 1, "k", 2},
        {"narrowed by a second letter", 1, "ka", 4},
        {"wraps after the last item", 5, "ban", 1},
        {"without regard to case", 0, "KASSAF", 4},
        {"Swedish letters fold too", 0, "år", 5},
        {"no current item: from the first", -1, "a", 3},
        {"a start past the end: from the first", 17, "kassa", 0},
        {"longer than every field", 0, "kassaflödet", -1},
        {"nothing matches", 2, "x", -1},
        {"an empty text finds nothing", 0, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindListMatch(count, c.start, c.text, field), c.found);
    }
    // The count rules: the answer is -1 even though the callback could still supply "Kassa" for
    // item 0.
    EXPECT_EQ(FindListMatch(0, 0, "k", field), -1);
}

}  // namespace
