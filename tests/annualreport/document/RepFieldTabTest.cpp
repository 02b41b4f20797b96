// The document's field table: set, get, remove, the walk over its pairs,
// the copies, and the mirror of new fields into the group's named values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "annualreport/ReportTestSupport.h"
#include "model/services/KHAppData.h"

namespace {

using namespace reporttest;

class RepFieldTabTest : public ReportTest {};

// Uses the table's own cursor, which is why the table is not const. It starts from the first pair
// wherever the cursor stood and leaves it one past the last.
std::vector<std::string> Walk(CRepFieldTab& tab) {
    std::vector<std::string> pairs;
    for (tab.ResetCursor(); tab.IsValidIndex(tab.GetCursor()); tab.AdvanceCursor())
        pairs.push_back(tab.GetNameAt(tab.GetCursor()).str() + "=" + tab.GetValueAt(tab.GetCursor()).str());
    return pairs;
}

TEST_F(RepFieldTabTest, ANewNameGoesToTheGroupOnceAndNamesAreExact) {
    CRepFieldTab tab;
    tab.Bind(&TestReport());
    tab.SetField("Ort", "Lund");
    EXPECT_EQ(GroupKHAppData().m_town, "Lund");
    // Set again: changed here only.
    GroupKHAppData().m_town = "Växjö";
    // The group was given another town just before, so a second write to it would show as "Malmö"
    // there.
    tab.SetField("Ort", "Malmö");
    EXPECT_EQ(tab.GetValue("Ort"), "Malmö");
    EXPECT_EQ(GroupKHAppData().m_town, "Växjö");
    // A name the group does not know is kept here.
    tab.SetField("Företagsnamn", "Koncernen AB");
    EXPECT_EQ(tab.GetValue("Företagsnamn"), "Koncernen AB");
    // Names are compared with case, and an unknown name reads as an empty text.
    EXPECT_EQ(tab.GetValue("FÖRETAGSNAMN"), "");
    EXPECT_FALSE(tab.HasField("ort"));
    EXPECT_TRUE(tab.HasField("Ort"));
    EXPECT_EQ(Walk(tab), (std::vector<std::string>{"Ort=Malmö", "Företagsnamn=Koncernen AB"}));
    EXPECT_FALSE(tab.RemoveField("ORT"));
    EXPECT_TRUE(tab.RemoveField("Ort"));
    EXPECT_EQ(Walk(tab), (std::vector<std::string>{"Företagsnamn=Koncernen AB"}));
    // One pair is left at index 0, so 1 is just past the end. Indexes outside the table give empty
    // texts.
    EXPECT_EQ(tab.GetNameAt(1), "");
    EXPECT_EQ(tab.GetValueAt(-1), "");
}

TEST_F(RepFieldTabTest, AnEmptyTableGivesNoPairThoughItsCursorIsSet) {
    CRepFieldTab tab;
    EXPECT_EQ(tab.GetCursor(), -1);
    EXPECT_TRUE(Walk(tab).empty());
    // ResetCursor sets the cursor to 0 even when there are no pairs. A walk must therefore ask
    // IsValidIndex and cannot rely on -1 as the sign of an empty table.
    EXPECT_EQ(tab.GetCursor(), 0);
    tab.SetField("A", "1");
    tab.RemoveAll();
    EXPECT_TRUE(Walk(tab).empty());
}

TEST_F(RepFieldTabTest, RefreshTakesTheGroupsValuesOfTheNamesItKnows) {
    CRepFieldTab tab;
    tab.Bind(&TestReport());
    tab.SetField("Ort", "Lund");
    tab.SetField("Egen", "1");
    tab.SetField("VD", "Anna");
    GroupKHAppData().m_town = "Umeå";
    GroupKHAppData().m_board.md = "Bo";
    tab.RefreshFromGroup();
    // "Ort" and "VD" take the values now in the group, "Egen" is unknown there and keeps its own,
    // and the order of the pairs stays.
    EXPECT_EQ(Walk(tab), (std::vector<std::string>{"Ort=Umeå", "Egen=1", "VD=Bo"}));
}

TEST_F(RepFieldTabTest, CopiesAndChangeRecords) {
    CRepFieldTab source;
    source.Bind(&TestReport());
    source.SetField("A", "1");
    source.SetField("B", "2");
    source.SetDataMark();
    source.SetTracked();
    source.ResetCursor();
    // The cursor now stands at 1, which neither a new table (-1) nor a reset one (0) has, so a
    // copied cursor can be told apart.
    source.AdvanceCursor();
    const CRepFieldTab copy(source);
    // The copy constructor takes the data mark and the cursor but not the tracking; CopyFrom below
    // takes all three.
    EXPECT_FALSE(copy.IsTracked());
    EXPECT_TRUE(copy.HasDataMark());
    EXPECT_EQ(copy.GetCursor(), 1);
    EXPECT_EQ(copy.GetValue("B"), "2");
    // CopyFrom appends and takes tracking too.
    CRepFieldTab target;
    target.SetField("C", "3");
    target.CopyFrom(source);
    EXPECT_TRUE(target.IsTracked());
    EXPECT_TRUE(target.HasDataMark());
    // The source's index is taken as it is, not moved along with the appended pairs: 1 was "B" in
    // the source and is "A" here.
    EXPECT_EQ(target.GetCursor(), 1);
    EXPECT_EQ(Walk(target), (std::vector<std::string>{"C=3", "A=1", "B=2"}));
    // Clears what the calls so far may have recorded, so that the count below comes from the next
    // SetField alone.
    ClearModifiedFlags();
    target.SetField("A", "4");
    EXPECT_EQ(DataModified(), 1);
    EXPECT_TRUE(target.IsChanged());
    // An unknown name removes nothing and records nothing.
    ClearModifiedFlags();
    EXPECT_FALSE(target.RemoveField("X"));
    EXPECT_EQ(DataModified(), 0);
}

}  // namespace
