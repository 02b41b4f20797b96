// The company details' rules without the dialog: which fields the grid
// lists, each grid edit's effect on the field list (and its refusals), the
// changed names, OK's write order and the board lists, the enabling rule,
// the snapshot that Cancel restores.
#include <gtest/gtest.h>

#include <string>

#include "annualreport/fields/ArFieldMan.h"
#include "areditor/company/CompanyTestSupport.h"
#include "areditor/company/FtgUppgARData.h"

namespace {

using companytest::CompanyTest;

// Exercises the rules behind the company details without opening the dialog. The grid's data
// source works directly on a field list and a record of changed names, so one edit can be followed
// in both. In the field list the group's fields come first and the user fields after them, and
// UserFields lists the second part only. It and Names join the content into one string, so a
// single comparison covers the values, their order and any duplicates. The remaining tests cover
// what OK writes, how the board lists are split, when the type and size can be chosen, and the
// snapshot.
std::string UserFields(const CArFieldMan& fields) {
    std::string out;
    for (int i = fields.GetGroupCount(); i < fields.GetCount(); ++i)
        out += (out.empty() ? "" : "|") + fields.GetName(i).str() + "=" + fields.GetValue(i).str();
    return out;
}

std::string Names(const std::vector<CString>& names) {
    std::string out;
    for (const CString& name : names) out += (out.empty() ? "" : "|") + name.str();
    return out;
}

class FtgUppgARDataTest : public CompanyTest {
protected:
    void SetUp() override {
        CompanyTest::SetUp();
        // The group's fields are loaded before any user field is added. The duplicate cases need
        // them there, and user fields are counted from GetGroupCount() on.
        fields.RefreshFields(&group);
        ASSERT_GT(fields.GetGroupCount(), 0);
        // Of these five fields the grid lists two. The address and "Styrelseordf" have edits of
        // their own, also when written in other letter case, and the field without a name is left
        // out.
        for (const auto& [name, value] : {std::pair<const char*, const char*>{"adress", "Storgatan 1"},
                                          {"Org. form", "AB"},
                                          {"", "utan namn"},
                                          {"Styrelseordf", "Ada"},
                                          {"Hemsida", "www.exempel.se"}})
            (void)fields.AddUserField(name, value);
    }
    CArFieldMan fields;
    CArChangedNames changed;
};

TEST_F(FtgUppgARDataTest, TheGridListsTheOtherNamedUserFieldsAndAnEmptyLastRow) {
    CFtgUppgARGridData grid(fields, changed);
    EXPECT_EQ(Names(grid.GetNames()), "Org. form|Hemsida");
    EXPECT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(grid.GetColumnCount(), 2);
    EXPECT_EQ(grid.GetColumnTitle(0), "Fält");
    EXPECT_EQ(grid.GetColumnTitle(1), "Värde");
    EXPECT_EQ(grid.GetCellText(1, 1), "www.exempel.se");
    EXPECT_EQ(grid.GetCellText(2, 0), "");
    EXPECT_FALSE(grid.IsCellReadOnly(1, 1));
    EXPECT_FALSE(grid.IsCellReadOnly(2, 0));
    // In the last row only the name can be written. There is no field to hold a value until a name
    // has created one.
    EXPECT_TRUE(grid.IsCellReadOnly(2, 1));
}

struct GridEditCase {
    const char* what;
    int row, column;
    const char* text;
    bool accepted;
    const char* grid;     // the names listed afterwards
    const char* changed;  // the changed names afterwards
    bool warned;
};

TEST_F(FtgUppgARDataTest, GridEditsGoIntoTheFieldListOrAreRefusedAsDuplicates) {
    // Rows are those before the edit: 0 is "Org. form", 1 is "Hemsida" and 2 is the empty last
    // row. A rename records the old name and the new one, since a heading may show either. A
    // refused edit records nothing, and a field's own name in other letter case is refused as
    // well.
    const GridEditCase cases[] = {
        {"a new name in the last row", 2, 0, "Revisionsbyrå", true, "Org. form|Hemsida|Revisionsbyrå", "Revisionsbyrå",
         false},
        {"an empty name in the last row adds nothing", 2, 0, "", true, "Org. form|Hemsida", "", false},
        {"a user field's name in other letter case", 2, 0, "HEMSIDA", false, "Org. form|Hemsida", "", true},
        {"a dedicated field's name", 2, 0, "Adress", false, "Org. form|Hemsida", "", true},
        {"a group field's name", 2, 0, "företagsnamn", false, "Org. form|Hemsida", "", true},
        {"a value", 1, 1, "www.ny.se", true, "Org. form|Hemsida", "Hemsida", false},
        {"a rename to a free name", 0, 0, "Bolagsform", true, "Bolagsform|Hemsida", "Org. form|Bolagsform", false},
        {"a rename to its own name in other letter case", 0, 0, "ORG. FORM", false, "Org. form|Hemsida", "", true},
        {"a rename to another field's name", 0, 0, "Hemsida", false, "Org. form|Hemsida", "", true},
        {"an emptied name removes the field", 0, 0, "", true, "Hemsida", "Org. form", false},
    };
    for (const GridEditCase& c : cases) {
        // Each case works on a fresh copy of the fixture's fields, because an accepted edit would
        // move the rows that the next case counts on.
        CArFieldMan own;
        own.RefreshFields(&group);
        for (int i = fields.GetGroupCount(); i < fields.GetCount(); ++i)
            (void)own.AddUserField(fields.GetName(i), fields.GetValue(i));
        CArChangedNames names;
        CFtgUppgARGridData grid(own, names);
        // The message boxes pile up over the cases, so each case compares with the number found
        // before its own edit.
        const size_t boxes = messages.boxes.size();
        EXPECT_EQ(grid.SetCellText(c.row, c.column, c.text), c.accepted) << c.what;
        EXPECT_EQ(Names(grid.GetNames()), c.grid) << c.what;
        EXPECT_EQ(Names(names.Get()), c.changed) << c.what;
        ASSERT_EQ(messages.boxes.size(), boxes + (c.warned ? 1 : 0)) << c.what;
        if (c.warned) {
            EXPECT_EQ(messages.boxes.back().text, "Detta fält '" + CString(c.text) + "' finns redan.") << c.what;
            EXPECT_EQ(messages.boxes.back().captions, "OK");
        }
    }
    // The value went into the field list, and the name of the last row
    // became a field with an empty value.
    CFtgUppgARGridData grid(fields, changed);
    ASSERT_TRUE(grid.SetCellText(1, 1, "www.ny.se"));
    ASSERT_TRUE(grid.SetCellText(1, 1, "www.nyare.se"));
    EXPECT_EQ(fields.GetFieldValue("hemsida"), "www.nyare.se");
    EXPECT_EQ(Names(changed.Get()), "Hemsida");  // once
}

TEST_F(FtgUppgARDataTest, OkWritesTheDedicatedFieldsInItsOrderThenTheGridAndTheBoardsFirsts) {
    // This list starts with the group's fields and no user fields, so the string expected below
    // shows the order in which the fields were created.
    CArFieldMan empty;
    empty.RefreshFields(&group);
    CArChangedNames names;
    CFtgUppgARGridData grid(empty, names);
    // With no user fields, row 0 is the empty last row. Naming it creates the field, and only then
    // can its value be written in the next line.
    ASSERT_TRUE(grid.SetCellText(0, 0, "Hemsida"));
    ASSERT_TRUE(grid.SetCellText(0, 1, "www.exempel.se"));
    CKHAppData launch;
    ArDetailTexts texts;
    // Each pair is the id of an edit and its text. Fields whose edit is left out here, such as
    // "Telefax", are still written, with an empty value.
    texts.edits = {{1800, "Storgatan 1"}, {1801, "123 45"}, {1802, "Växjö"}, {1804, "0470-1"},
                   {1817, "Vera VD"},     {1821, "Ledamot Ett"}, {1822, ""}};
    // Hemsida stands first in the result because the grid edits above had already created it. The
    // first member and first deputy come last, after the other dedicated fields.
    StoreArDetails(empty, launch, texts, grid);
    // Every dedicated field is written (a name is never empty), in OK's
    // order; "Styrelsesuppleanter" is there afterwards, empty.
    EXPECT_EQ(UserFields(empty),
              "Hemsida=www.exempel.se|Adress=Storgatan 1|Ort=Växjö|Postnummer=123 45|Telefon=0470-1|Telefax=|"
              "E-post=|Besöksadr=|Kontaktperson=|Antal A-aktier=|Antal B-aktier=|Röstantal A=|Röstantal B=|"
              "VD=Vera VD|Styrelseordf.=|Aukt. rev=|Godk. rev=|Styrelsens säte=|Styrelsesuppleanter=|"
              "Styrelseledamot1=Ledamot Ett|Styrelsesuppleant1=");

    // With the board's lists as fields, the launch data takes them.
    (void)empty.AddUserField("Styrelseledamöter", "Anna, Bo");
    (void)empty.SetUserFieldValue("Styrelsesuppleanter", "Cia");
    // The second run finds the fields in place. The edit 1821 still holds "Ledamot Ett", yet the
    // launch data gets "Anna, Bo" from the list field.
    StoreArDetails(empty, launch, texts, grid);
    EXPECT_EQ(CString(launch.m_board.members), "Anna, Bo");
    EXPECT_EQ(CString(launch.m_board.deputies), "Cia");
    // A group field's name is never written as a user field.
    WriteArDetailField(empty, "Företagsnamn", "Annat AB");
    EXPECT_FALSE(empty.HasUserField("Företagsnamn"));
}

TEST_F(FtgUppgARDataTest, TheBoardListsAreSplitAtCommasAndTrimmed) {
    CKHAppData launch;
    launch.m_board.members = "  Anna Ek , Bo Ek,Cia Ek  ";
    launch.m_board.deputies = "Dan Ek";
    launch.m_board.employeeRep = "Eva Ek";
    CArFieldMan target;
    CString member;
    CString deputy;
    // The first name of each list comes back through the last two arguments, and the others become
    // numbered fields from 2 on. Three members thus give "Anna Ek" here and the fields
    // Styrelseledamot2 and Styrelseledamot3, while a single deputy creates no field. The employee
    // representative is written as one field.
    SplitArBoardLists(target, launch, member, deputy);
    EXPECT_EQ(member, "Anna Ek");
    EXPECT_EQ(deputy, "Dan Ek");
    EXPECT_EQ(UserFields(target), "Styrelseledamot2=Bo Ek|Styrelseledamot3=Cia Ek|Arbetstagarrepresentant=Eva Ek");
    launch.m_board.members = "";
    launch.m_board.deputies = "";
    // The two variables still hold the names from the first call, so this shows that empty lists
    // clear them.
    SplitArBoardLists(target, launch, member, deputy);
    EXPECT_EQ(member, "");
    EXPECT_EQ(deputy, "");
}

TEST(FtgUppgARRules, TheTypeAndSizeFollowTheDocumentsAndTheReportType) {
    // The type can be chosen as long as there are no documents. The size also needs the annual
    // report: no documents and an interim report give true for the type and false for the size.
    struct {
        int documents;
        bool annual;
        bool type, size;
    } cases[] = {{0, true, true, true}, {0, false, true, false}, {1, true, false, false}, {5, false, false, false}};
    for (const auto& c : cases) {
        const ArBaseDataEnabling enabling = ArBaseDataEnablingFor(c.documents, c.annual);
        EXPECT_EQ(enabling.type, c.type) << c.documents << c.annual;
        EXPECT_EQ(enabling.size, c.size) << c.documents << c.annual;
    }
    EXPECT_EQ(ArUnitLooks(0), (std::vector<CString>{"kr", "SEK"}));
    EXPECT_EQ(ArUnitLooks(1), (std::vector<CString>{"kkr", "tkr", "KSEK"}));
    EXPECT_EQ(ArUnitLooks(2), (std::vector<CString>{"mkr", "MSEK"}));
    EXPECT_EQ(ArDetailExtraNames(1807), (std::vector<CString>{"Vinst per aktie"}));
    // The extra names are further names for the same edit. This one explains why the dialog test
    // gets two names from one typed chairman.
    EXPECT_EQ(ArDetailExtraNames(1818), (std::vector<CString>{"Styrelseordf"}));
    EXPECT_TRUE(ArDetailExtraNames(1808).empty());
}

TEST_F(FtgUppgARDataTest, TheSnapshotPutsTheUserFieldsBackAsTheyWere) {
    const std::string before = UserFields(fields);
    const ArFieldSnapshot snapshot = TakeArFieldSnapshot(fields);
    CFtgUppgARGridData grid(fields, changed);
    // Together with the next two edits this covers the three kinds of change to undo: an added
    // field, a removed one and a changed value.
    ASSERT_TRUE(grid.SetCellText(2, 0, "Ny"));
    ASSERT_TRUE(grid.SetCellText(0, 0, ""));
    (void)fields.SetUserFieldValue("adress", "Annan väg");
    // Without this check the test would also pass if the edits had changed nothing.
    ASSERT_NE(UserFields(fields), before);
    RestoreArFieldSnapshot(fields, snapshot);
    EXPECT_EQ(UserFields(fields), before);
    EXPECT_GT(fields.GetGroupCount(), 0);
}

}  // namespace
