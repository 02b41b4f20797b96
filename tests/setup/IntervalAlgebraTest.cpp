// The base-account interval algebra and the removal of a new interval from
// the other rows of the group table.
#include <gtest/gtest.h>

#include "SetupTestSupport.h"
#include "model/columns/KolumnHanterare.h"
#include "setup/IntervalAlgebra.h"

namespace {

using namespace setuptest;

// Checks interval texts, which are items separated by commas, each a single account or a range
// "first..last" with both ends included. Parsing, intersection and subtraction are tried on plain
// texts without a group. The last tests put rows in the group's table and remove one row's
// interval from the others, which also shows when the group is marked as modified.
TEST(IntervalAlgebra, ParseItem) {
    struct ParseCase {
        const char* name;
        const char* item;
        int first;
        int last;
    } cases[] = {
        {"a single account", "3010", 3010, 3010},
        {"a range", "3000..3099", 3000, 3099},
        {"dots at the start are no range", "..3099", 0, 0},
        {"digits up to the first other character", "30x0..31y9", 30, 31},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both start at -1, so an expected 0 shows that the parser wrote it.
        int first = -1;
        int last = -1;
        ParseIntervalItem(c.item, first, last);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
}

// In the item-by-item case 3000 lies inside 3000..3550, and 3500..3600 meets both items of the
// other text, which gives 3500..3550 and 3590.
TEST(IntervalAlgebra, Intersect) {
    struct IntersectCase {
        const char* name;
        const char* a;
        const char* b;
        const char* common;
    } cases[] = {
        {"equal ignoring case give the first", "3000..3999", "3000..3999", "3000..3999"},
        {"both empty", "", "", ""},
        {"one empty", "", "3000..3999", ""},
        {"a range inside another", "3000..3099", "3000..3999", "3000..3099"},
        {"overlapping ends", "2900..3049", "3000..3999", "3000..3049"},
        {"one account in common is written as a number", "3000..3099", "3099..3199", "3099"},
        {"disjoint", "1000..1999", "3000..3999", ""},
        {"item by item in order", "3000,3500..3600", "3000..3550,3590", "3000,3500..3550,3590"},
        {"an equal item as it stands", "1510,3000", "2000..2999,1510", "1510"},
    };
    for (const IntersectCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IntersectIntervals(c.a, c.b), CString(c.common));
    }
}

// The interval to remove is the first argument and the one it is taken from the second. Ends are
// included: 3050..3059 out of 3000..3999 leaves 3049 and 3060 as the new ends.
TEST(IntervalAlgebra, Subtract) {
    struct SubtractCase {
        const char* name;
        const char* remove;
        const char* from;
        const char* rest;
    } cases[] = {
        {"the lower end", "3000..3099", "3000..3999", "3100..3999"},
        {"the middle splits a range", "3050..3059", "3000..3999", "3000..3049,3060..3999"},
        {"equal texts leave nothing", "3000..3999", "3000..3999", ""},
        {"a range cut to one account is a number", "3000..3998", "3000..3999", "3999"},
        {"the upper end", "3900..4100", "3000..3999", "3000..3899"},
        {"items keep their order and untouched ones their text", "1510", "1500..1599,1400,3000..3099",
         "1500..1509,1511..1599,1400,3000..3099"},
        {"several cuts of one range", "3010,3020..3029", "3000..3039", "3000..3009,3011..3019,3030..3039"},
        {"nothing in common", "4000", "3000..3099", "3000..3099"},
    };
    for (const SubtractCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SubtractInterval(c.remove, c.from), CString(c.rest));
    }
}

class IntervalOverlapTest : public SetupTest {
protected:
    // Adds a level-1 row to the group's table, with the code as its name too.
    void AddTableRow(const char* code, const char* interval, int kursTyp = -1) {
        CRad rad;
        rad.m_strRadId = code;
        rad.m_strNamn = code;
        rad.m_nTyp = 0;
        rad.m_nNiva = 1;
        rad.m_strIntervall = interval;
        rad.m_nKursTyp = kursTyp;
        group.m_KolumnHanterare.AddRow(&rad);
    }
    // The code must be in the table, since the row found is used without a check.
    CString IntervalOf(const char* code) {
        return group.m_KolumnHanterare.GetRadInfo(code)->m_strIntervall;
    }
};

TEST_F(IntervalOverlapTest, TheNewIntervalLeavesEveryOtherRow) {
    AddTableRow("NY", "3050..3059");
    AddTableRow("NOMS", "3000..3999");
    AddTableRow("OVR", "3055,8000..8999");
    AddTableRow("TOM", "");
    // Cleared after the rows are in place, so the 1 at the end comes from the removal.
    group.SetModified(0);
    RemoveIntervalOverlap("3050..3059", "NY");
    EXPECT_EQ(IntervalOf("NY"), CString("3050..3059"));
    EXPECT_EQ(IntervalOf("NOMS"), CString("3000..3049,3060..3999"));
    // 3055 lies inside the removed range, so the whole item goes and its comma with it.
    EXPECT_EQ(IntervalOf("OVR"), CString("8000..8999"));
    EXPECT_EQ(IntervalOf("TOM"), CString(""));
    EXPECT_EQ(group.IsModified(), 1);
}

TEST_F(IntervalOverlapTest, UnknownRowOrNoOverlapChangesNothing) {
    AddTableRow("NOMS", "3000..3999");
    group.SetModified(0);
    // 3000..3099 does overlap NOMS, but no row has the code given, so nothing is removed.
    RemoveIntervalOverlap("3000..3099", "SAKNAS");
    EXPECT_EQ(IntervalOf("NOMS"), CString("3000..3999"));
    AddTableRow("NY", "4000");
    RemoveIntervalOverlap("4000", "NY");
    EXPECT_EQ(IntervalOf("NOMS"), CString("3000..3999"));
    // Still 0 after both calls: a removal that changes no interval does not mark the group.
    EXPECT_EQ(group.IsModified(), 0);
    // A row whose interval is exactly the new one ends empty.
    AddTableRow("LIKA", "3000..3999");
    // LIKA and NOMS have the same interval; the row named in the call is spared and the other is
    // emptied.
    RemoveIntervalOverlap("3000..3999", "LIKA");
    EXPECT_EQ(IntervalOf("NOMS"), CString(""));
}

}  // namespace
