// The document tree's list without a window: its sections and entries over
// a built group, the voucher numbering, the kept selection, navigation,
// texts, drawing places, the done toggle and what opening an entry does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DocTreeTestSupport.h"
#include "model/company/Bolag.h"
#include "model/data/SamtrakData.h"
#include "model/documents/DocHant.h"
#include "shell/ShellTestSupport.h"
#include "shell/group/DocumentTree.h"

namespace {

using namespace shelltest;

// Records what the tree asks of the frame.
class RecordingTargets : public CDocTreeTargets {
public:
    // The tree asks its receiver to open windows and run commands, so a plain recorder can stand
    // in for the frame and these tests need no window.
    void OpenGroupTableWindow() override { calls.push_back("OpenGroupTableWindow"); }
    void OpenCompanyTableWindow(int companyId) override {
        calls.push_back("OpenCompanyTableWindow " + std::to_string(companyId));
    }
    void RunCommand(int id) override { calls.push_back("RunCommand " + std::to_string(id)); }
    std::vector<std::string> calls;
};

// An entry as one line: level, target, id, heading letter or '-', text.
std::string Row(const CDocumentTreeList& list, int index) {
    // The item is used without a null check, so the index must be a row of the list. An attachment
    // gives "2|2|51|att|Avtal", and a lettered heading gives "1|HF|Förvärvselimineringar".
    const DocTreeItem& item = *list.GetItem(index);
    std::string row = std::to_string(item.level) + "|";
    // A heading stands for nothing that can be opened, so its letter is written in place of target
    // and id. A main section has no letter and gives a bare "H".
    if (item.heading)
        row += "H" + item.letter.str();
    else
        row += std::to_string(item.target) + "|" + std::to_string(item.id) + (item.IsAttachment() ? "|att" : "");
    return row + "|" + list.GetItemText(index).str();
}

std::vector<std::string> Rows(const CDocumentTreeList& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetCount(); ++i) rows.push_back(Row(list, i));
    return rows;
}

// Works on a group in memory and on the list class itself. Nothing refills the list here: a test
// changes the group and calls Fill again to see the effect.
class DocumentTreeTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        group = std::make_unique<CSamtrakData>();
        // Numbering belongs to the group and is switched on here, since most expected texts carry
        // a voucher number. NumberingOffLeavesTheNames turns it off again.
        group->m_bAutoNumrering = true;
    }
    void TearDown() override {
        // The group is released before the base fixture tears down, the reverse of the order in
        // SetUp.
        group.reset();
        ShellTest::TearDown();
    }
    CBolag& AddCompany(int id, const char* name, bool shown) {
        auto company = std::make_unique<CBolag>();
        company->m_nID = id;
        company->m_nModerID = id == 1 ? 0 : 1;
        company->m_nRoll = id == 1 ? CBolag::kModer : CBolag::kDotter;
        company->m_strNamn = name;
        // The company has moved into the group, so the reference is taken from what Add returns
        // and not from the emptied pointer.
        CBolag& added = *group->m_BolagHanterare.Add(std::move(company));
        added.m_bVisaIFtgTabla = shown;
        return added;
    }
    // The reference stays good until the worksheet is removed from the store. The elimination
    // column decides the voucher section, and -1 leaves the placing to the type.
    TreeWorksheet& AddWorksheet(int typ, const char* title, int elimKolumn = -1) {
        return static_cast<TreeWorksheet&>(
            *group->m_DocHant.Add(std::make_unique<TreeWorksheet>(typ, title, elimKolumn)));
    }
    // Companies, one worksheet of every listed kind and three attached
    // documents.
    void BuildGroup() {
        AddCompany(1, "Moder AB", true);
        AddCompany(2, "Dotter AB", true);
        AddCompany(3, "Utesluten AB", false);
        analys = &AddWorksheet(CDocTempl::kTypBilForvarv, "Förvärvsanalys Dotter");
        elim = &AddWorksheet(CDocTempl::kTypBilDB, "Elim aktier", 0);
        interna = &AddWorksheet(CDocTempl::kTypBilIntMellHav, "Interna", 1);
        justering = &AddWorksheet(CDocTempl::kTypBilGen, "Justering", 2);
        // Added after a worksheet of another section on purpose: it must still become F2, since
        // each letter counts by itself.
        elim2 = &AddWorksheet(CDocTempl::kTypBilDB, "Elim 2", 0);
        avstamning = &AddWorksheet(CDocTempl::kTypBilAvstEK, "Avstämning EK");
        frittEk = &AddWorksheet(CDocTempl::kTypBilBerFrEK, "Fritt EK");
        // The fourth value is the done state and the fifth the marker flag. Number 50 is marked,
        // 51 is done and 52 has status 2. The third is the section: 0, 3 and 6.
        attachments = {{50, "", 0, 0, true, ""}, {51, "Avtal", 3, 1, false, ""}, {52, "Noter", 6, 2, false, ""}};
    }
    void Fill(CDocumentTreeList& list) { list.Fill(*group, false, group->m_DocHant, false, attachments); }
    std::string Id(const CDocTempl* worksheet) const { return std::to_string(worksheet->m_nID); }

    std::unique_ptr<CSamtrakData> group;
    std::vector<DocTreeAttachment> attachments;
    TreeWorksheet* analys = nullptr;
    TreeWorksheet* elim = nullptr;
    TreeWorksheet* interna = nullptr;
    TreeWorksheet* justering = nullptr;
    TreeWorksheet* elim2 = nullptr;
    TreeWorksheet* avstamning = nullptr;
    TreeWorksheet* frittEk = nullptr;
};

// Headings are listed even when they have nothing under them, so an empty group shows where things
// will go.
TEST_F(DocumentTreeTest, GroupWithoutWorksheetsListsTheSkeleton) {
    CDocumentTreeList list;
    list.Fill(*group, false, group->m_DocHant, false, {});
    EXPECT_EQ(Rows(list), (std::vector<std::string>{
                              "0|3|33222|Min sida",
                              "0|H|Företagstablå",
                              "0|H|Samtraktablå",
                              "1|0|-1|Samtraktablå",
                              "0|H|Förvärvsanalys",
                              "0|H|Samtrakverifikationer",
                              "1|HF|Förvärvselimineringar",
                              "1|HI|Interna mellanhavanden",
                              "1|HK|Samtrakjusteringar",
                              "0|H|Sammanställning/avstämning",
                          }));
    // Of the ten rows, "Min sida" and the group table are the two that can be opened; the other
    // eight are headings.
    EXPECT_EQ(list.CountEntries(), 2);
    EXPECT_FALSE(list.IsFilling());

    // The previous year's list of the voucher copy leaves out the tables
    // and the acquisition analysis.
    CDocumentTreeList previous(true);
    previous.Fill(*group, true, group->m_DocHant, true, {});
    EXPECT_EQ(Rows(previous).front(), "0|H|Samtrakverifikationer");
    // Five of the ten skeleton rows remain: "Samtrakverifikationer", its three lettered headings
    // and "Sammanställning/avstämning".
    EXPECT_EQ(previous.GetCount(), 5);
}

TEST_F(DocumentTreeTest, BuiltGroupBySectionsWithNumberedVouchers) {
    BuildGroup();
    CDocumentTreeList list;
    Fill(list);
    // Within a section the worksheets come in store order and the attachments after them. Vouchers
    // stand one level deeper than the entries of other sections, and an attachment among them gets
    // no number.
    EXPECT_EQ(Rows(list), (std::vector<std::string>{
                              "0|3|33222|Min sida",
                              "0|H|Företagstablå",
                              "1|1|1|Moder AB",
                              "1|1|2|Dotter AB",
                              "1|2|50|att|Eget dokument",
                              "0|H|Samtraktablå",
                              "1|0|-1|Samtraktablå",
                              "0|H|Förvärvsanalys",
                              "1|2|" + Id(analys) + "|Förvärvsanalys Dotter",
                              "0|H|Samtrakverifikationer",
                              "1|HF|Förvärvselimineringar",
                              "2|2|" + Id(elim) + "|F1 Elim aktier",
                              "2|2|" + Id(elim2) + "|F2 Elim 2",
                              "2|2|51|att|Avtal",
                              "1|HI|Interna mellanhavanden",
                              "2|2|" + Id(interna) + "|I1 Interna",
                              "1|HK|Samtrakjusteringar",
                              "2|2|" + Id(justering) + "|K1 Justering",
                              "0|H|Sammanställning/avstämning",
                              "1|2|" + Id(avstamning) + "|Avstämning EK",
                              "1|2|" + Id(frittEk) + "|Fritt EK",
                              "1|2|52|att|Noter",
                          }));
    // Only the vouchers' worksheets got names.
    EXPECT_EQ(analys->m_strNummer, "");
    EXPECT_EQ(avstamning->m_strNummer, "");

    // A worksheet whose elimination type moves it to another section is
    // numbered there at the next fill.
    justering->m_nElimKolumn = 0;
    Fill(list);
    // The store's order is Elim aktier, Interna, Justering, Elim 2. With Justering now in the F
    // section it comes before Elim 2, so it takes F2 and pushes the other to F3.
    EXPECT_EQ(justering->m_strNummer, "F2");
    EXPECT_EQ(elim2->m_strNummer, "F3");
    // The K heading has lost its one voucher and is followed directly by the next section, but it
    // is still listed.
    EXPECT_EQ(Row(list, 17), "1|HK|Samtrakjusteringar");
    EXPECT_EQ(Row(list, 18), "0|H|Sammanställning/avstämning");
}

TEST_F(DocumentTreeTest, NumberingOffLeavesTheNames) {
    BuildGroup();
    group->m_bAutoNumrering = false;
    // A name set by hand is kept and shown in front of the title when numbering is off, while a
    // worksheet without one stays without.
    elim->m_strNummer = "V7";
    CDocumentTreeList list;
    Fill(list);
    EXPECT_EQ(Row(list, 11), "2|2|" + Id(elim) + "|V7 Elim aktier");
    EXPECT_EQ(elim2->m_strNummer, "");
}

TEST_F(DocumentTreeTest, MarkersInFrontOfTheText) {
    BuildGroup();
    // The marker stands before the voucher number, not between number and title.
    elim->m_bDocFlag = true;
    CDocumentTreeList list;
    Fill(list);
    EXPECT_EQ(list.GetItemText(11), "* F1 Elim aktier");
    // An attachment's marker shows in the previous year's list only.
    EXPECT_EQ(list.GetItemText(4), "Eget dokument");
    CDocumentTreeList previous(true);
    // The list is a previous year's by its constructor, but Fill's own flags are false, so the
    // table sections stay and the attachment is still in row 4.
    previous.Fill(*group, false, group->m_DocHant, false, attachments);
    EXPECT_EQ(previous.GetItemText(4), "* Eget dokument");
}

// The same entry is followed through two refills: first its row changes, then another selected
// entry's worksheet disappears.
TEST_F(DocumentTreeTest, SelectionSurvivesARefillAndGoesWithItsDocument) {
    BuildGroup();
    CDocumentTreeList list;
    Fill(list);
    ASSERT_TRUE(list.SelectTableItem(2));
    EXPECT_EQ(list.GetCurSel(), 3);
    // A new company after it and the parent no longer shown: the entry moves
    // up and stays selected.
    AddCompany(4, "Ny AB", true);
    // Company 1 drops out above the selection, and company 4 comes in below it. The subsidiary
    // therefore goes from row 3 to row 2, and the id check shows that it is the same entry.
    group->m_BolagHanterare.GetAt(0)->m_bVisaIFtgTabla = false;
    Fill(list);
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(list.GetSelectedItem()->id, 2);

    ASSERT_TRUE(list.SelectDocument(*elim2));
    // The id is read before the removal, since the worksheet can't be asked afterwards.
    const int id = elim2->m_nID;
    ASSERT_TRUE(group->m_DocHant.Remove(elim2));
    elim2 = nullptr;
    Fill(list);
    EXPECT_EQ(list.GetCurSel(), -1);
    // The removed id can't be selected any more.
    EXPECT_FALSE(list.SelectItem(kDocTargetDocument, id));

    EXPECT_TRUE(list.SelectGroupTableItem());
    EXPECT_EQ(list.GetSelectedItem()->target, kDocTargetGroupTable);
    EXPECT_TRUE(list.SelectMyPageItem());
    EXPECT_EQ(list.GetCurSel(), 0);
}

TEST_F(DocumentTreeTest, NavigationSkipsHeadings) {
    BuildGroup();
    CDocumentTreeList list;
    Fill(list);
    const int last = list.GetCount() - 1;
    // Rows again, with -1 for nowhere to go. From 8 the search passes the headings in 9 and 10 and
    // stops at 11. The case "first" starts on a heading, row 7, which is allowed.
    struct NavigationCase {
        const char* name;
        int from;
        int command;
        int found;
    } cases[] = {
        {"first", 7, kNavigateFirst, 0},
        {"previous over a heading", 2, kNavigatePrevious, 0},
        {"previous from the top", 0, kNavigatePrevious, -1},
        {"next over a heading", 4, kNavigateNext, 6},
        {"next over two headings", 8, kNavigateNext, 11},
        {"next from the last", last, kNavigateNext, -1},
        {"last", 3, kNavigateLast, last},
        {"other command", 3, 40810, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.FindNavigableItem(c.from, c.command), c.found);
    }
}

TEST_F(DocumentTreeTest, ToggleDoneByTarget) {
    BuildGroup();
    // Not handed to the list: making the object is enough for the worksheets' commands to be
    // recorded in it.
    RecordingWorksheetCommands commands;
    CDocumentTreeList list;
    Fill(list);
    struct ToggleCase {
        const char* name;
        int initial;
        int toggled;
    } cases[] = {{"not done", 0, 1}, {"done", 1, 0}, {"changed after done", 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared in each case, or the mark left by the case before would hide a toggle that
        // forgets to set it.
        group->SetModified(0);
        elim->m_Status.m_nStatus = c.initial;
        ASSERT_TRUE(list.SelectDocument(*elim));
        // Status 2 does not count as done, which is why the toggle makes it 1 and not 0.
        EXPECT_EQ(list.IsSelectedDone(), c.initial == 1);
        EXPECT_TRUE(list.ToggleSelectedDone());
        EXPECT_EQ(elim->m_Status.m_nStatus, c.toggled);
        EXPECT_EQ(group->IsModified(), 1);
    }

    ASSERT_TRUE(list.SelectGroupTableItem());
    EXPECT_TRUE(list.ToggleSelectedDone());
    // The group table's state is kept on the group itself, a company table's on its company.
    EXPECT_EQ(group->m_Status.m_nStatus, 1);
    ASSERT_TRUE(list.SelectTableItem(2));
    EXPECT_TRUE(list.ToggleSelectedDone());
    EXPECT_EQ(group->m_BolagHanterare.FindBolag(2)->m_Status.m_nStatus, 1);
    EXPECT_EQ(list.GetItemState(list.GetCurSel()), 1);

    // Attached documents go to the worksheets' commands.
    ASSERT_TRUE(list.SelectItem(kDocTargetDocument, 51));
    EXPECT_TRUE(list.ToggleSelectedDone());
    // Attachment 51 started as done, so the toggle asks for 0. The entry in the list changes at
    // once, without a new Fill.
    EXPECT_EQ(list.GetItemState(list.GetCurSel()), 0);
    EXPECT_EQ(commands.calls, (std::vector<std::string>{"SetAttachmentDone 51 0"}));

    // "Min sida" and headings have no done-state.
    group->SetModified(0);
    ASSERT_TRUE(list.SelectMyPageItem());
    EXPECT_FALSE(list.ToggleSelectedDone());
    // SetCurSel can put the selection on a heading, so the toggle has to refuse it by itself.
    list.SetCurSel(1);
    EXPECT_FALSE(list.ToggleSelectedDone());
    EXPECT_EQ(group->IsModified(), 0);
}

TEST_F(DocumentTreeTest, IconAndTextPlaces) {
    // Builds entries by hand, so places can be checked for combinations without a group to fill
    // from.
    const auto makeItem = [](const char* text, int level, int stateKind, int target, int id, bool heading) {
        DocTreeItem item;
        item.text = text;
        item.level = level;
        item.stateKind = stateKind;
        item.target = target;
        item.id = id;
        item.heading = heading;
        return item;
    };
    const DocTreeItem myPage = makeItem("Min sida", 0, kDocStateNone, kDocTargetCommand, kMyPageCommand, false);
    const DocTreeItem heading0 = makeItem("Företagstablå", 0, kDocStateNone, kDocTargetDocument, -1, true);
    const DocTreeItem heading1 = makeItem("Förvärvselimineringar", 1, kDocStateNone, kDocTargetDocument, -1, true);
    const DocTreeItem table = makeItem("Moder AB", 1, kDocStateTable, kDocTargetCompanyTable, 1, false);
    const DocTreeItem voucher = makeItem("Elim", 2, kDocStateTable, kDocTargetDocument, 7, false);
    const DocTreeItem attachment = makeItem("Avtal", 2, kDocStateAttachment, kDocTargetDocument, 51, false);
    // Each level moves the icon 5 to the right, and the text of a table, voucher or attachment
    // follows 25 after it: level 2 gives 10 and 35. A heading has no icon, so its text starts at
    // the indent. "Min sida" has its own places, 1 and 20. Status 2 keeps the done icon.
    struct PlaceCase {
        const char* name;
        const DocTreeItem& item;
        int state;
        int icon;
        int iconX;
        int textX;
    } cases[] = {
        {"my page", myPage, 0, 216, 1, 20},
        {"heading at level 0", heading0, 0, 0, 0, 0},
        {"heading at level 1", heading1, 0, 0, 5, 5},
        {"table not done", table, 0, 11, 5, 30},
        {"table done", table, 1, 171, 5, 30},
        {"voucher changed after done", voucher, 2, 171, 10, 35},
        {"attachment not done: its type's icon", attachment, 0, 21, 10, 35},
        {"attachment done", attachment, 1, 20, 10, 35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DocTreeItemPlace place = GetDocTreeItemPlace(c.item, c.state);
        EXPECT_EQ(place.icon, c.icon);
        EXPECT_EQ(place.iconX, c.iconX);
        EXPECT_EQ(place.textX, c.textX);
    }
}

TEST_F(DocumentTreeTest, OpenSelectedByTarget) {
    BuildGroup();
    RecordingWorksheetCommands commands;
    CDocumentTreeList list;
    Fill(list);
    // `endsModal` is what OpenSelected returns: whether a dialog around the list may close. It is
    // false for "Min sida", and true for an attachment that was merely selected, although nothing
    // is opened then.
    struct OpenCase {
        const char* name;
        int target;
        int id;
        bool doubleClick;
        const char* frameCall;
        std::string commandCall;
        bool endsModal;
    } cases[] = {
        {"group table", kDocTargetGroupTable, -1, false, "OpenGroupTableWindow", "", true},
        {"company table", kDocTargetCompanyTable, 2, false, "OpenCompanyTableWindow 2", "", true},
        {"my page", kDocTargetCommand, kMyPageCommand, false, "RunCommand 33222", "", false},
        {"worksheet", kDocTargetDocument, elim->m_nID, false, "", "OpenVerif " + Id(elim), true},
        {"attachment selected", kDocTargetDocument, 51, false, "", "", true},
        {"attachment double-clicked", kDocTargetDocument, 51, true, "", "OpenAttachment 51", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case starts empty, while `commands` is shared and has to be
        // cleared.
        RecordingTargets frame;
        commands.calls.clear();
        ASSERT_TRUE(list.SelectItem(c.target, c.id));
        EXPECT_EQ(list.OpenSelected(c.doubleClick, frame), c.endsModal);
        // An empty text in the table stands for an empty record, not for one empty call.
        EXPECT_EQ(frame.calls, c.frameCall[0] ? std::vector<std::string>{c.frameCall} : std::vector<std::string>{});
        EXPECT_EQ(commands.calls,
                  c.commandCall.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.commandCall});
    }
    RecordingTargets frame;
    list.SetCurSel(1);  // a heading
    // Neither a heading nor a missing selection opens anything, even on a double click, and both
    // return false.
    EXPECT_FALSE(list.OpenSelected(true, frame));
    list.SetCurSel(-1);
    EXPECT_FALSE(list.OpenSelected(true, frame));
    EXPECT_TRUE(frame.calls.empty());
}

TEST_F(DocumentTreeTest, SectionNames) {
    // The number is the one an attachment carries as its section: 0 to 6 are sections, and a
    // number outside them gives an empty name.
    EXPECT_EQ(GetDocumentKindName(0), "Företagstablå");
    EXPECT_EQ(GetDocumentKindName(6), "Sammanställning/avstämning");
    EXPECT_EQ(GetDocumentKindName(7), "");
    EXPECT_EQ(GetDocumentKindName(-1), "");
}

}  // namespace
