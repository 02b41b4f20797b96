// The field manager: the group fields from the open group's named values,
// the user fields from the data document's field table or, when it stores
// none, from the group's company details; the combined index and the
// setters' refusals; the selection of top-level headings for printing.
#include <gtest/gtest.h>

#include <string>

#include "annualreport/ReportTestSupport.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "model/services/KHAppData.h"
#include "model/services/ShellServices.h"

namespace {

using namespace reporttest;

// Runs the field manager mostly through a report controller: a test adopts a template and a data
// document, calls RefreshFields and then works on the manager that call returns a reference to.
// Group fields come first and user fields after them, so lookups and removals meet a group field
// before a user field of the same name. Edits stay in the manager until FillFieldGrid writes the
// user fields into the document's field table. The adoptions must come before RefreshFields, and
// the fixture's group and company details must be set before it too.
class ArFieldManTest : public ReportTest {
protected:
    // A controller with a template and a data document whose field table
    // holds the pairs.
    void MakeCtrl(std::initializer_list<std::pair<const char*, const char*>> fields, bool withTemplate = true) {
        // The template goes in before the data document, because without one the document's own
        // fields are not read. ASSERT_TRUE here leaves only this helper; the calling test runs on
        // after a failure.
        if (withTemplate) {
            ASSERT_TRUE(ctrl.AdoptTemplate(std::make_unique<CReportDoc>("Mall")));
        }
        auto data = std::make_unique<CReportDoc>("Data");
        for (const auto& [name, value] : fields) data->GetFieldTab().SetField(name, value);
        data->MarkAll();
        // Ownership passes to the controller, so tests reach the document through GetDataDoc
        // afterwards.
        ASSERT_TRUE(ctrl.AdoptData(std::move(data)));
    }
    // Walks the user index, which starts at 0, not the combined index. Order, spelling and empty
    // values all show in the text, so one comparison also reveals an entry too many.
    static std::string Users(const CArFieldMan& man) {
        std::string text;
        for (int i = 0; i < man.GetUserCount(); ++i)
            text += (i ? " | " : "") + man.GetUserName(i).str() + "=" + man.GetUserValue(i).str();
        return text;
    }

    // The controller's record of its documents' changes.
    int DataModified() { return ctrl.GetOwner().modified.dataModified; }
    // Replaces the whole record, so a later DataModified reports only what happened after this
    // call.
    void ClearModifiedFlags() { ctrl.GetOwner().modified = ReportModifiedFlags(); }

    CArReportCtrl ctrl{GetSamtrakData()};
};

TEST_F(ArFieldManTest, TheGroupFieldsAreTheOpenGroupsNamedValues) {
    CArFieldMan man;
    // Refreshes straight from the group, with no controller or document involved.
    man.RefreshFields(&group);
    ASSERT_EQ(27, man.GetGroupCount());
    EXPECT_EQ("Företagsnamn", man.GetGroupName(0).str());
    EXPECT_EQ("EnhetKrEng", man.GetGroupName(26).str());
    int found = -1;
    // The lookup ignores the case of letters, Ö included, and reports a hit through the second
    // argument.
    EXPECT_EQ("Koncernen AB", man.GetFieldValue("FÖRETAGSNAMN", &found).str());
    EXPECT_EQ(1, found);
    EXPECT_EQ("556000-0001", man.GetFieldValue("orgnr").str());
    // Read afresh at every refresh.
    man.RemoveField("Orgnr");
    // Removal touches only the manager's list, so the group still supplies all 27 at the next
    // refresh.
    EXPECT_EQ(26, man.GetGroupCount());
    man.RefreshFields(&group);
    EXPECT_EQ(27, man.GetGroupCount());
}

TEST_F(ArFieldManTest, UserFieldsCollectedFromTheDataDocument) {
    // Set so that the missing "Adress" at the end proves the details were left out, not that there
    // were none.
    GroupKHAppData().m_address = "Storgatan 1";
    // Five pairs give three entries: the second repeats the first in capitals, the third is wholly
    // empty, while "Tom" stays because it has a name.
    MakeCtrl({{"Styrelsens säte", "Växjö"},
              {"STYRELSENS SÄTE", "Lund"},
              {"", ""},
              {"Tom", ""},
              {"Orgnr", "000000-0000"}});
    CArFieldMan& man = ctrl.RefreshFields();
    // The first of a name wins; both texts empty is skipped; the company
    // details are not added to a document that stores fields.
    EXPECT_EQ("Styrelsens säte=Växjö | Tom= | Orgnr=000000-0000", Users(man));
    EXPECT_EQ("556000-0001", man.GetFieldValue("Orgnr").str()) << "the group field wins";
    EXPECT_EQ("Växjö", man.GetFieldValue("styrelsens säte").str());
    int found = -1;
    EXPECT_EQ("", man.GetFieldValue("Finns inte", &found).str());
    // The flag is what tells a missing field from one with an empty value, since both return an
    // empty text.
    EXPECT_EQ(0, found);
    EXPECT_FALSE(man.HasUserField("Adress"));
}

TEST_F(ArFieldManTest, ADocumentWithoutFieldsStartsFromTheCompanyDetails) {
    GroupKHAppData().m_address = "Storgatan 1";
    GroupKHAppData().m_boardTown = "Växjö";
    struct Case {
        const char* name;
        bool withTemplate;
    };
    // Without a template the document is not read at all: the details too.
    for (const Case c : {Case{"with template", true}, Case{"without template", false}}) {
        // A new controller for each case, so that the second really has no template.
        CArReportCtrl fresh{GetSamtrakData()};
        if (c.withTemplate) fresh.AdoptTemplate(std::make_unique<CReportDoc>("Mall"));
        auto data = std::make_unique<CReportDoc>("Data");
        data->MarkAll();
        fresh.AdoptData(std::move(data));
        CArFieldMan& man = fresh.RefreshFields();
        EXPECT_EQ("Storgatan 1", man.GetFieldValue("Adress").str()) << c.name;
        EXPECT_EQ("Växjö", man.GetFieldValue("Styrelsens säte").str()) << c.name;
        // Every detail with a name, the empty ones too.
        EXPECT_TRUE(man.HasUserField("Ort")) << c.name;
        // Read together with the line above: the field exists and its value is empty.
        EXPECT_EQ("", man.GetFieldValue("Ort").str()) << c.name;
    }
}

TEST_F(ArFieldManTest, AFieldWithTheSameNameAsAUserFieldDoesNotRepeatIt) {
    GroupKHAppData().m_address = "Storgatan 1";
    MakeCtrl({{"adress", "Egen gata"}});
    CArFieldMan& man = ctrl.RefreshFields();
    // The document's spelling and value stand, and the detail "Adress" adds no second entry.
    EXPECT_EQ("adress=Egen gata", Users(man));
}

TEST_F(ArFieldManTest, TheCombinedIndexAndTheSetters) {
    MakeCtrl({{"Ett", "1"}, {"Två", "2"}});
    CArFieldMan& man = ctrl.RefreshFields();
    // Group fields take the combined indexes 0 to 26 and user fields start at 27, so two user
    // fields make 29 entries.
    const int groups = man.GetGroupCount();
    ASSERT_EQ(27, groups);
    ASSERT_EQ(29, man.GetCount());

    struct IndexCase {
        int index;
        bool valid;
        bool user;
        std::string name;
    };
    // Tests both sides of each boundary: before the first, last group, first user, last user and
    // one past the end.
    const IndexCase indexes[] = {
        {-1, false, false, ""}, {0, true, false, "Företagsnamn"}, {26, true, false, "EnhetKrEng"},
        {27, true, true, "Ett"}, {28, true, true, "Två"},          {29, false, false, ""},
    };
    for (const IndexCase& c : indexes) {
        EXPECT_EQ(c.valid, man.IsValidIndex(c.index)) << c.index;
        EXPECT_EQ(c.user, man.IsUserIndex(c.index)) << c.index;
        EXPECT_EQ(c.name, man.GetName(c.index).str()) << c.index;
    }
    // Combined index 28 less 27 group fields is user index 1, the field "Två". The next two calls
    // take their own list's index and get an empty text one past its end.
    EXPECT_EQ("2", man.GetValue(28).str());
    EXPECT_EQ("", man.GetUserName(2).str());
    EXPECT_EQ("", man.GetGroupValue(27).str());

    // A group field's name is refused in any case of letters.
    EXPECT_EQ(0, man.SetUserField(27, "orgnr"));
    // Index 29 would append, yet the name check refuses it first.
    EXPECT_EQ(0, man.SetUserField(29, "ORGNR"));
    // An existing user index renames the field and keeps its value, here 1; the index equal to the
    // count appends with an empty value.
    EXPECT_EQ(1, man.SetUserField(27, "Första"));
    EXPECT_EQ(1, man.SetUserField(29, "Tredje"));
    EXPECT_EQ(1, man.SetUserField(5, "Fjärde")) << "a group index addresses no user field: appended";
    EXPECT_EQ("Första=1 | Två=2 | Tredje= | Fjärde=", Users(man));

    // Unlike SetUserField, renaming never appends: 26 is the last group field and 31 is one past
    // the four user fields.
    EXPECT_EQ(0, man.RenameUserField(26, "X"));
    EXPECT_EQ(0, man.RenameUserField(31, "X"));
    EXPECT_EQ(1, man.RenameUserField(30, "Femte"));

    EXPECT_EQ(1, man.SetUserFieldValue("TREDJE", "3"));
    EXPECT_EQ(0, man.SetUserFieldValue("Företagsnamn", "Nytt")) << "not a user field";

    struct AddCase {
        const char* name;
        const char* value;
        int result;
    };
    // The order matters: an entry without a name is accepted once if it has a value, and the next
    // nameless one is then refused as "två" is for "Två".
    const AddCase adds[] = {
        {"", "", 0}, {"två", "x", 0}, {"Sjätte", "", 1}, {"", "Bara värde", 1}, {"", "Igen", 0},
    };
    for (const AddCase& c : adds) EXPECT_EQ(c.result, man.AddUserField(c.name, c.value)) << c.name << c.value;
    EXPECT_EQ("Första=1 | Två=2 | Tredje=3 | Femte= | Sjätte= | =Bara värde", Users(man));

    // The group field goes first; then the user field of the name.
    MakeCtrl({{"Orgnr", "egen"}});
    CArFieldMan& again = ctrl.RefreshFields();
    // The first removal takes the group field, so the lookup falls through to the user's "egen";
    // the second takes that one and the third finds nothing.
    EXPECT_TRUE(again.RemoveField("orgnr"));
    EXPECT_FALSE(again.HasFieldName("Orgnr"));
    EXPECT_TRUE(again.HasUserField("Orgnr"));
    EXPECT_EQ("egen", again.GetFieldValue("Orgnr").str());
    EXPECT_TRUE(again.RemoveField("Orgnr"));
    EXPECT_FALSE(again.HasAnyField("Orgnr"));
    EXPECT_FALSE(again.RemoveField("Orgnr"));
    again.Clear();
    // Clear empties the group fields as well as the user fields.
    EXPECT_EQ(0, again.GetCount());
}

TEST_F(ArFieldManTest, FillFieldGridWritesTheUserFieldsIntoTheDataDocument) {
    MakeCtrl({{"Gammal", "1"}, {"Kvar", "2"}});
    CArFieldMan& man = ctrl.RefreshFields();
    man.RemoveField("Gammal");
    man.AddUserField("Ny", "3");
    man.SetUserFieldValue("Kvar", "22");
    ctrl.GetDataDoc()->Mark();
    // Comes after the marking, so only the fill can raise the flag checked below.
    ClearModifiedFlags();
    ctrl.FillFieldGrid();
    // The reference is held over the second fill, which therefore has to refill the same table
    // object.
    const CRepFieldTab& tab = ctrl.GetDataDoc()->GetFieldTab();
    ASSERT_EQ(2, tab.GetCount());
    EXPECT_EQ("Kvar", tab.GetNameAt(0).str());
    EXPECT_EQ("22", tab.GetValueAt(0).str());
    EXPECT_EQ("Ny", tab.GetNameAt(1).str());
    EXPECT_EQ(1, DataModified());

    // Refilled, not appended: a second fill leaves the same table.
    ctrl.FillFieldGrid();
    EXPECT_EQ(2, tab.GetCount());

    CArReportCtrl empty{GetSamtrakData()};
    // With no data document the fill must neither fail nor create one.
    empty.FillFieldGrid();
    EXPECT_TRUE(empty.HasNoData());
}

TEST_F(ArFieldManTest, TheTopLevelHeadingsForThePrintSelection) {
    MakeCtrl({});
    CReportDoc& doc = *ctrl.GetDataDoc();
    for (const char* name : {"A", "B", "C"}) doc.InsertRub(doc.GetRubCount(), Rub(name));
    // A sub-heading, which must not be counted: the total stays 3.
    doc.GetRub(1)->AddSubRub(Rub("B1"));

    CRepSelList list;
    // Room for two of three headings and a stale count: the visitor fills what fits, never grows
    // the list and still reports the full number.
    list.entries.resize(2);
    list.count = 9;
    CRepVisitorSelArDoc visitor(list);
    EXPECT_EQ(3, visitor.CollectDocuments(ctrl));
    EXPECT_EQ(3, list.count);
    EXPECT_EQ(doc.GetRub(0), list.entries[0].rub);
    EXPECT_EQ(doc.GetRub(1), list.entries[1].rub);

    CRepSelList counted;
    // A list without room only gets the count.
    EXPECT_EQ(3, CRepVisitorSelArDoc(counted).CollectDocuments(ctrl));

    CArReportCtrl noData{GetSamtrakData()};
    CRepSelList none;
    none.count = 4;
    EXPECT_EQ(0, CRepVisitorSelArDoc(none).CollectDocuments(noData));
}

}  // namespace
