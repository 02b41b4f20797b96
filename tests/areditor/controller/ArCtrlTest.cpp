// The editor controller, headless, on documents built in memory: selection
// of nodes and alternatives, the combo's entries, the document dialog's
// record loaded and applied, new, moved, deleted and re-parented
// documents (by identity, also among siblings of one name), the
// empty-table flag and the help text, with the modified marks and the
// window's refresh calls in order.
#include <gtest/gtest.h>

#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepText.h"
#include "areditor/ArEditorTestSupport.h"

namespace {

using namespace areditortest;
using ArCtrlCalls = std::vector<std::string>;

// The refresh calls expected when another alternative is shown under the same heading. ShowHeading
// is missing because the heading itself stays. The lists are compared whole with what the window
// recorded, so a call added, dropped or reordered in the controller fails the tests.
const ArCtrlCalls kArCtrlRefreshAlt{"FillAltCombo", "LayoutParts", "ShowHelpText"};
// A change of node starts with ShowHeading and then runs the same three calls as a change of
// alternative.
const ArCtrlCalls kArCtrlSelect{"ShowHeading", "FillAltCombo", "LayoutParts", "ShowHelpText"};

// A template of headings A (two alternatives, sub-heading A1), B (one)
// and C (none); the data document holds A with A1, B and C, A with the
// chosen copy of its second alternative.
class ArCtrlTest : public EditorTest {
protected:
    // Both documents get the same headings so that they match, and the data document alone gets a
    // choice. SelectAlt counts from zero, so SelectAlt(1) copies the second alternative, "Alt 2".
    // B and C are left without a chosen copy; several tests depend on that.
    void SetUp() override {
        EditorTest::SetUp();
        auto tmpl = std::make_unique<CReportDoc>(CString("Mall"));
        tmpl->InsertRub(0, Rub("A", 2));
        tmpl->GetRub(0)->AddSubRub(LevelRub("A1", 2, 1));
        tmpl->InsertRub(1, Rub("B", 1));
        tmpl->InsertRub(2, Rub("C"));
        auto data = std::make_unique<CReportDoc>(CString("Data"));
        data->InsertRub(0, Rub("A", 2));
        data->GetRub(0)->AddSubRub(LevelRub("A1", 2, 1));
        data->InsertRub(1, Rub("B", 1));
        data->InsertRub(2, Rub("C"));
        data->GetRub(0)->SelectAlt(1);
        data->GetRub(0)->m_strHelpText = "Hjälp för A";
        Adopt(std::move(tmpl), std::move(data));
    }
    // These accessors look a heading up by its position at the moment of the call. Once headings
    // have moved, B() may give another heading, so a test that reorders them must take its
    // references first.
    CReportRub& A() { return *Data().GetRub(0); }
    CReportRub& A1() { return *A().GetSubRub(0); }
    CReportRub& B() { return *Data().GetRub(1); }
    CReportRub& C() { return *Data().GetRub(2); }
};

// The window's Take hands over the calls recorded so far and empties the list, so each comparison
// sees just the calls made since the previous one. The second argument of SelectNode forces a
// refresh even when the node is already current.
TEST_F(ArCtrlTest, SelectingANodeShowsItsChosenOrDefaultAlternativeAndRefreshesInOrder) {
    ctrl.SelectNode(NodeOf(&A()), false);
    EXPECT_EQ(kArCtrlSelect, window.Take());
    EXPECT_EQ(A().PeekCurrentAlt(), ctrl.GetShownAlt()) << "the chosen copy, not template alternative 2";
    EXPECT_FALSE(ctrl.IsShownTemplateAlt());

    ctrl.SelectNode(NodeOf(&A()), false);
    EXPECT_TRUE(window.calls.empty()) << "already current";
    ctrl.SelectNode(NodeOf(&A()), true);
    EXPECT_EQ(kArCtrlSelect, window.Take()) << "forced";

    ctrl.SelectNode(NodeOf(&B()), false);
    EXPECT_EQ(B().GetAlt(0), ctrl.GetShownAlt()) << "no chosen copy: the default template alternative";
    EXPECT_TRUE(ctrl.IsShownTemplateAlt());
    EXPECT_EQ(nullptr, B().PeekCurrentAlt()) << "showing chooses nothing";

    ctrl.SelectNode(NodeOf(&C()), false);
    EXPECT_EQ(nullptr, ctrl.GetShownAlt()) << "a heading without alternatives";

    ctrl.SelectNode(list.ItemAt(0), false);
    EXPECT_EQ(nullptr, ctrl.GetShownAlt());
    EXPECT_EQ(nullptr, ctrl.GetCurrentRub()) << "the root";
    // Drops the calls recorded for B, C and the root, so that the comparison below sees those of
    // the null selection alone.
    window.Take();
    ctrl.SelectNode(nullptr, false);
    EXPECT_EQ(kArCtrlSelect, window.Take()) << "no node at all is a change too";
    EXPECT_EQ(0, DataModified()) << "selection changes nothing";
}

// The combo lists the template alternatives first, from index 0, and then one more entry for the
// heading's own copy. With two template alternatives, A has 2 + 1 = 3 entries: 0 and 1 from the
// template, 2 the copy. An index outside 0 to 2 gives an empty text.
TEST_F(ArCtrlTest, TheComboEntriesNameTemplateAlternativesThenTheChosenOrSavedOneDecorated) {
    ctrl.SelectNode(NodeOf(&A()), false);
    EXPECT_EQ(3, ctrl.GetAltCount());
    EXPECT_EQ("Alt 1", ctrl.GetAltText(0).str());
    EXPECT_EQ("Alt 2", ctrl.GetAltText(1).str());
    EXPECT_EQ("Alt 2", ctrl.GetAltText(2).str()) << "an unchanged copy is not decorated";
    EXPECT_EQ("", ctrl.GetAltText(3).str()) << "past the entry after the last";
    EXPECT_EQ("", ctrl.GetAltText(-1).str());

    // The star depends on this mark: entry 2 goes from "Alt 2" to "Alt 2*", while the template
    // entry of the same name at index 1 carries no star.
    ctrl.MarkChosenAlternativeChanged();
    EXPECT_TRUE(ctrl.IsChosenAlternativeChanged());
    EXPECT_EQ("Alt 2*", ctrl.GetAltText(2).str());

    // Choosing the first alternative keeps the changed copy as the saved one.
    ctrl.SelectAlternative(0, true);
    // Selecting entry 0 shows the template's first alternative; this call turns it into the
    // heading's chosen copy. The changed "Alt 2" is then set aside as the saved one, and the new
    // copy counts as unchanged.
    ctrl.EnsureOwnAlternative();
    EXPECT_TRUE(ctrl.HasSavedAlternative());
    EXPECT_FALSE(ctrl.IsChosenAlternativeChanged());
    EXPECT_EQ("Alt 2*", ctrl.GetAltText(2).str()) << "the saved one stands for the unchanged copy";

    // The combo's last entry gives the saved alternative back.
    window.Take();
    // Taken before the selection below, which makes the saved alternative the chosen one again.
    // The pointer is just tested for null at the end, not followed.
    CReportAlt* saved = A().GetSavedAlt();
    ctrl.SelectAlternative(2, true);
    // The short list without ShowHeading, since A stays the current heading while its alternative
    // changes.
    EXPECT_EQ(kArCtrlRefreshAlt, window.Take());
    EXPECT_EQ("Alt 2", A().PeekCurrentAlt()->GetName().str());
    EXPECT_TRUE(ctrl.IsChosenAlternativeChanged()) << "the restored copy";
    EXPECT_NE(saved, nullptr);

    ctrl.SelectNode(NodeOf(&C()), false);
    EXPECT_EQ(0, ctrl.GetAltCount());
    EXPECT_EQ("", ctrl.GetAltText(0).str());
    ctrl.SelectNode(list.ItemAt(0), false);
    EXPECT_EQ(0, ctrl.GetAltCount()) << "the root";
}

// Entries 0 and 1 read their marks from the heading's template alternatives, entry 2 from the
// chosen copy. Indexes outside the combo, here 3 and -1, answer false for each mark.
TEST_F(ArCtrlTest, TheAlternativeMarksAnswerByComboIndex) {
    CReportRub& a = A();
    a.GetAlt(0)->m_bXbrlAlt = 1;
    a.GetAlt(0)->m_bXbrlNoExport = 1;
    a.GetAlt(1)->m_bK2Only = 1;
    // The regime and the K3-only mark are separate values. Entry 1 has the regime and so answers
    // IsAltK3 but not IsAltK3Only; entry 2 has the mark and answers the other way round.
    a.GetAlt(1)->SetRegime(CReportAlt::kRegimeK3);
    // SetUp made this copy before the marks above were set on the alternatives, so entry 2 shows
    // its own mark and none of entry 1's.
    a.PeekCurrentAlt()->m_bK3Only = 1;
    ctrl.SelectNode(NodeOf(&a), false);
    struct MarkCase {
        int index;
        bool xbrl, noExport, k2Only, k3Only, k3;
    };
    const MarkCase cases[] = {
        {0, true, true, false, false, false},
        {1, false, false, true, false, true},
        {2, false, false, false, true, false},  // the chosen copy
        {3, false, false, false, false, false},
        {-1, false, false, false, false, false},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(c.xbrl, ctrl.IsAltXbrl(c.index));
        EXPECT_EQ(c.noExport, ctrl.IsAltXbrlNoExport(c.index));
        EXPECT_EQ(c.k2Only, ctrl.IsAltK2Only(c.index));
        EXPECT_EQ(c.k3Only, ctrl.IsAltK3Only(c.index));
        EXPECT_EQ(c.k3, ctrl.IsAltK3(c.index));
    }
    ctrl.SelectNode(list.ItemAt(0), false);
    EXPECT_FALSE(ctrl.IsAltXbrl(0)) << "no heading";
}

// Showing a template alternative leaves it shared; EnsureOwnAlternative is the step that copies it
// into the heading. The shown alternative then switches to the copy, so a pointer taken before the
// call still refers to the template alternative.
TEST_F(ArCtrlTest, MakingTheShownTemplateAlternativeOwnCopiesItAndLeavesTheTemplateAlone) {
    ctrl.SelectNode(NodeOf(&B()), false);
    CReportAlt* shownTemplate = ctrl.GetShownAlt();
    ASSERT_TRUE(ctrl.IsShownTemplateAlt());
    ctrl.EnsureOwnAlternative();
    ASSERT_NE(nullptr, B().PeekCurrentAlt());
    EXPECT_EQ(B().PeekCurrentAlt(), ctrl.GetShownAlt());
    EXPECT_NE(shownTemplate, ctrl.GetShownAlt());
    EXPECT_EQ("Alt 1", ctrl.GetShownAlt()->GetName().str());
    EXPECT_EQ(1, DataModified());
    EXPECT_FALSE(shownTemplate->HasDataMark()) << "the template alternative is untouched";

    // No shown alternative: nothing.
    ctrl.SelectNode(NodeOf(&C()), false);
    // The copy made for B has already raised the count to 1, so it is cleared to show that the
    // call on C adds nothing.
    ClearModifiedFlags();
    ctrl.EnsureOwnAlternative();
    EXPECT_EQ(nullptr, C().PeekCurrentAlt());
    EXPECT_EQ(0, DataModified());
}

// The parts of an alternative by kind: 'T' a body text, 'B' a table of
// three columns.
std::unique_ptr<CReportAlt> ArCtrlPartsAlt(const char* layout) {
    // Parts are added in the order of the letters, so a letter's index in the layout is the part's
    // index: in "TBT" the table is part 1. An empty layout gives an alternative without parts.
    // Each text is built from the rest of the layout at its letter, "TBT" for part 0 and "T" for
    // part 2.
    auto alt = Alt("Lagd");
    for (const char* p = layout; *p; ++p) {
        if (*p == 'T') alt->AddText(std::make_unique<CRepText>(CString(p), "", -1, -1, -1, -1, "", "", 0));
        if (*p == 'B') alt->AddTabell(Tabell(3, 1));
    }
    return alt;
}

// The had-flags say whether there is a text before the table, a table and a text after it; they
// are not counts. "BTT" has two texts behind its table and still gives 1. Without a table the
// first text counts as before and the second as after, so "TT" loads as 1, 0, 1. The column lists
// have one entry for each column and are empty without a table.
TEST_F(ArCtrlTest, TheRecordIsLoadedForEveryPartLayout) {
    struct LayoutCase {
        const char* layout;
        int textBefore, table, textAfter;
        size_t columns;
    };
    const LayoutCase cases[] = {
        {"", 0, 0, 0, 0},   {"T", 1, 0, 0, 0},  {"B", 0, 1, 0, 3},  {"TB", 1, 1, 0, 3},
        {"TBT", 1, 1, 1, 3}, {"BT", 0, 1, 1, 3}, {"TT", 1, 0, 1, 0}, {"BTT", 0, 1, 1, 3},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.layout);
        C().SetCurrentAlt(ArCtrlPartsAlt(c.layout));
        // Forced, because from the second round on C's node is already current. An unforced
        // selection would do nothing and the alternative just put in would not be shown.
        ctrl.SelectNode(NodeOf(&C()), true);
        const CArDocDefinition& def = ctrl.LoadDocumentDefinition(&ctrl.GetRubMan(), false);
        EXPECT_EQ(c.textBefore, def.hadTextBefore);
        EXPECT_EQ(c.table, def.hadTable);
        EXPECT_EQ(c.textAfter, def.hadTextAfter);
        EXPECT_EQ(def.hadTable, def.table);
        EXPECT_EQ(c.columns, def.headings.size());
        EXPECT_EQ(c.columns, def.codes.size());
        EXPECT_EQ(&ctrl.GetRubMan(), def.rubMan);
        // The record is loaded as unchanged. The caller has to set this flag after editing, or
        // applying the record does nothing.
        EXPECT_EQ(0, def.changed);
        // Guards the fixed indexes below, which need three columns; the lists are empty in the
        // layouts without a table.
        if (c.columns) {
            EXPECT_EQ("K2", def.headings[2].str());
            EXPECT_EQ("Aktuellt", def.codes[0].str());
            EXPECT_EQ(20u, def.widths[1]);
            EXPECT_EQ(static_cast<unsigned>(kRepTypBelopp), def.types[0]);
            EXPECT_EQ(1, def.loadedLineUnderHeading);
        }
    }
    // A new document, or none shown, starts empty.
    const CArDocDefinition& fresh = ctrl.LoadDocumentDefinition(&ctrl.GetRubMan(), true);
    EXPECT_EQ(0, fresh.hadTextBefore + fresh.hadTable + fresh.hadTextAfter);
    // The editor is passed in here as well, yet a record started empty holds no pointer to it.
    EXPECT_EQ(nullptr, fresh.rubMan);
    EXPECT_TRUE(fresh.headings.empty());
}

// The parts of an alternative as letters ('T' text, 'B' table).
std::string ArCtrlPartLetters(const CReportAlt& alt) {
    // Gives the parts in order as a layout string, the reverse of ArCtrlPartsAlt, so that an
    // expected result can be written in the same letters as the input.
    std::string letters;
    for (int i = 0; i < alt.GetPartCount(); ++i) letters += alt.IsTabellAt(i) ? 'B' : 'T';
    return letters;
}

TEST_F(ArCtrlTest, ApplyingFewerColumnsDeletesFromTheEndAndRewritesTheRest) {
    auto alt = ArCtrlPartsAlt("TB");
    // Part 1 is the table in "TB". It comes with three columns, so this makes a fourth, and the
    // edit below to two columns must delete two.
    alt->GetTabell(1)->AppendNewColumn("K3", kRepTypText, 10, "");
    C().SetCurrentAlt(std::move(alt));
    ctrl.SelectNode(NodeOf(&C()), true);
    // The reference is to the record the controller itself holds. Edits made through it are what
    // ApplyDocumentDefinition reads, which is why that call takes no argument. A later load
    // returns the record filled anew.
    CArDocDefinition& def = ctrl.LoadDocumentDefinition(&ctrl.GetRubMan(), false);
    ASSERT_EQ(4u, def.headings.size());
    // The four lists run in parallel, one entry per column at the same index, and have to be kept
    // at the same length. Going from four columns to two removes columns 3 and 2 and writes the
    // new values over columns 0 and 1.
    def.headings = {"Namn", "Belopp"};
    def.codes = {"", "Föregående"};
    def.widths = {60, 40};
    def.types = {static_cast<unsigned>(kRepTypText), static_cast<unsigned>(kRepTypBelopp)};
    def.changed = 1;
    ClearModifiedFlags();
    window.Take();
    ctrl.ApplyDocumentDefinition();
    EXPECT_EQ((ArCtrlCalls{"LayoutParts", "LayoutParts"}), window.Take()) << "emptied, then filled again";
    const CReportAlt& shown = *ctrl.GetShownAlt();
    ASSERT_EQ("TB", ArCtrlPartLetters(shown));
    const CRepTabell& table = *shown.GetTabell(1);
    ASSERT_EQ(2, table.GetColumnCount());
    EXPECT_EQ("Namn", table.GetColumnHeading(0, true).str());
    EXPECT_EQ("Belopp", table.GetColumnHeading(1, true).str());
    EXPECT_EQ("Föregående", table.GetColumnYear(1).str());
    EXPECT_EQ(60, table.GetColumnWidth(0));
    EXPECT_EQ(kRepTypText, table.GetColumnType(0));
    EXPECT_EQ(2, table.GetRow(0)->GetCellCount()) << "the cells of the deleted columns went too";
    // However many columns and cells one apply touches, the document is marked as modified once.
    EXPECT_EQ(1, DataModified());

    // More columns than the table: appended at the end.
    CArDocDefinition& more = ctrl.LoadDocumentDefinition(&ctrl.GetRubMan(), false);
    // The table now has two columns, so a third entry in each list asks for one new column, which
    // gets index 2.
    more.headings.push_back("Ny");
    more.codes.push_back("Aktuellt");
    more.widths.push_back(15);
    more.types.push_back(static_cast<unsigned>(kRepTypBelopp));
    more.changed = 1;
    ctrl.ApplyDocumentDefinition();
    ASSERT_EQ(3, ctrl.GetTableColumnCount(1));
    EXPECT_EQ("Ny", ctrl.GetColumnHeading(1, 2).str());
    EXPECT_EQ("Aktuellt", ctrl.GetColumnCode(1, 2).str());
    EXPECT_EQ(15, ctrl.GetColumnWidth(1, 2));
}

// The controller must copy a shown template alternative before it changes parts. Clearing
// textAfter takes the last text away, so the copy goes from "TBT" to "TB" while the template
// alternative stays "TBT".
TEST_F(ArCtrlTest, ApplyingToAShownTemplateAlternativeChangesOnlyTheHeadingsOwnCopy) {
    ctrl.SelectNode(NodeOf(&B()), false);
    CReportAlt* templateAlt = ctrl.GetShownAlt();
    ASSERT_TRUE(ctrl.IsShownTemplateAlt());
    CArDocDefinition& def = ctrl.LoadDocumentDefinition(&ctrl.GetRubMan(), false);
    def.textAfter = 0;
    def.changed = 1;
    ctrl.ApplyDocumentDefinition();
    EXPECT_EQ("TBT", ArCtrlPartLetters(*templateAlt)) << "the template alternative keeps its parts";
    ASSERT_NE(nullptr, B().PeekCurrentAlt());
    EXPECT_EQ(B().PeekCurrentAlt(), ctrl.GetShownAlt());
    EXPECT_EQ("TB", ArCtrlPartLetters(*B().PeekCurrentAlt()));

    // Also while the heading has a chosen copy and the combo shows a
    // template alternative.
    ctrl.SelectNode(NodeOf(&A()), false);
    // A has a chosen copy of "Alt 2", but the combo now shows template alternative 0. Applying has
    // to start from what is shown, so the heading ends up with a copy of "Alt 1" and not with an
    // edited "Alt 2".
    ctrl.SelectAlternative(0, true);
    CReportAlt* first = ctrl.GetShownAlt();
    CArDocDefinition& again = ctrl.LoadDocumentDefinition(&ctrl.GetRubMan(), false);
    again.textBefore = 0;
    again.changed = 1;
    ctrl.ApplyDocumentDefinition();
    EXPECT_EQ("TBT", ArCtrlPartLetters(*first));
    EXPECT_EQ("Alt 1", A().PeekCurrentAlt()->GetName().str());
    EXPECT_EQ("BT", ArCtrlPartLetters(*A().PeekCurrentAlt()));
}

// Each case loads a layout, sets the three wanted flags and applies them. A flag that goes from 1
// to 0 removes that part, one that goes from 0 to 1 adds it, and an unchanged flag leaves it
// alone. Removing the table from "TBT" thus leaves "TT", and asking for both texts around "B"
// gives "TBT".
TEST_F(ArCtrlTest, ApplyingKeepsTextsWhereTheyBelong) {
    struct ApplyCase {
        const char* layout;
        int textBefore, table, textAfter, lineUnder;
        const char* expected;
        int expectedLineUnder;  // of the table, -1 without
    };
    const ApplyCase cases[] = {
        // Unchanged flags: a text after the table only stays after it.
        {"BT", 0, 1, 1, 1, "BT", 1},
        {"T", 0, 0, 0, 0, "", -1},
        {"T", 1, 1, 0, 0, "TB", 0},   // a new table takes the line the user chose
        {"T", 1, 1, 0, 1, "TB", 1},
        {"", 0, 0, 1, 0, "T", -1},
        {"TBT", 1, 0, 1, 0, "TT", -1},
        {"TBTT", 1, 1, 1, 1, "TBTT", 1},  // a third text stays, after the second
        {"TBTT", 1, 1, 0, 1, "TBT", 1},   // the second goes, the third stays
        {"B", 1, 1, 1, 0, "TBT", 0},
    };
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.layout + std::string(" -> ") + c.expected);
        auto alt = ArCtrlPartsAlt(c.layout);
        // Marks the parts that exist beforehand, so that the check at the end of the round covers
        // the parts that were kept as well as those the apply added.
        alt->MarkAll();
        C().SetCurrentAlt(std::move(alt));
        ctrl.SelectNode(NodeOf(&C()), true);
        CArDocDefinition& def = ctrl.LoadDocumentDefinition(&ctrl.GetRubMan(), false);
        def.textBefore = c.textBefore;
        def.table = c.table;
        def.textAfter = c.textAfter;
        def.lineUnderHeading = c.lineUnder;
        // A layout without a table loads with empty column lists, so a table being added needs its
        // columns supplied here, as the dialog's user would do.
        if (c.table && !def.hadTable) {
            def.headings = {"Ny"};
            def.codes = {"Aktuellt"};
            def.widths = {100};
            def.types = {static_cast<unsigned>(kRepTypBelopp)};
        }
        def.changed = 1;
        ctrl.ApplyDocumentDefinition();
        const CReportAlt& shown = *ctrl.GetShownAlt();
        EXPECT_EQ(c.expected, ArCtrlPartLetters(shown));
        const CRepTabell* table = shown.GetFirstTabell();
        // The table's line under the headings follows the record also for a table that was just
        // added. The value -1 stands for a result without a table.
        EXPECT_EQ(c.expectedLineUnder, table ? table->m_nGridLines : -1);
        for (int i = 0; i < shown.GetPartCount(); ++i) EXPECT_TRUE(shown.GetPart(i)->HasDataMark()) << i;
    }
    // The texts themselves keep their order: "TBTT" keeps its own three.
    auto alt = ArCtrlPartsAlt("TBTT");
    // In "TBTT" parts 2 and 3 are the two texts after the table. Distinct words are needed because
    // the layout letters would look the same if the two had changed places.
    static_cast<CRepText*>(alt->GetPart(2))->SetTexts("andra");
    static_cast<CRepText*>(alt->GetPart(3))->SetTexts("tredje");
    C().SetCurrentAlt(std::move(alt));
    ctrl.SelectNode(NodeOf(&C()), true);
    CArDocDefinition& def = ctrl.LoadDocumentDefinition(&ctrl.GetRubMan(), false);
    def.changed = 1;
    ctrl.ApplyDocumentDefinition();
    EXPECT_EQ("andra", ctrl.GetText(2)->GetText1().str());
    EXPECT_EQ("tredje", ctrl.GetText(3)->GetText1().str());
}

// An edited field alone has no effect: textBefore is cleared but the changed flag stays 0, so the
// parts, the modified count and the window are left as they were.
TEST_F(ArCtrlTest, AnUnchangedRecordAppliesNothing) {
    ctrl.SelectNode(NodeOf(&A()), false);
    CArDocDefinition& def = ctrl.LoadDocumentDefinition(&ctrl.GetRubMan(), false);
    def.textBefore = 0;
    ClearModifiedFlags();
    window.Take();
    ctrl.ApplyDocumentDefinition();
    EXPECT_EQ("TBT", ArCtrlPartLetters(*A().PeekCurrentAlt()));
    EXPECT_EQ(0, DataModified());
    EXPECT_TRUE(window.calls.empty());
}

// The heading editor prepared as the document dialog leaves it.
void ArCtrlPrepareEditor(CArCtrl& ctrl, CArTreeItemList& list, CArTreeItem* current, bool isNew) {
    // Load comes last and takes no arguments, so the controller, tree, current item and new flag
    // are set before it. The new flag decides what CommitRubEdit does later: make a heading, or
    // move the one the current item shows.
    CArRubMan& editor = ctrl.GetRubMan();
    editor.NewRub();
    editor.SetCtrl(ctrl.GetReportCtrl());
    editor.SetTree(&list);
    editor.SetCurrentItem(current);
    editor.SetNew(isNew);
    editor.Load();
}

// The current node and the parent are separate: the editor is opened on B, but MoveTo picks A, and
// the new heading lands behind A1. Its level follows the parent, 1 + 1 = 2, and it gets a chosen
// alternative at once, so there is something to write in.
TEST_F(ArCtrlTest, ANewDocumentGoesUnderTheChosenParentWithAnOwnAlternative) {
    ctrl.SelectNode(NodeOf(&B()), false);
    ArCtrlPrepareEditor(ctrl, list, NodeOf(&B()), true);
    ASSERT_EQ(1, ctrl.GetRubMan().MoveTo(NodeOf(&A())));
    ASSERT_TRUE(ctrl.GetRubMan().SetName("Egen not"));
    window.Take();
    CReportRub* made = ctrl.CommitRubEdit();
    ASSERT_NE(nullptr, made);
    EXPECT_EQ((ArCtrlCalls{"FillTree", "ShowHeading"}), window.Take());
    EXPECT_EQ("A1 Egen not", SubRubNames(A()));
    EXPECT_EQ(2, made->GetLevel());
    ASSERT_NE(nullptr, made->PeekCurrentAlt());
    EXPECT_EQ("Eget dokument", made->PeekCurrentAlt()->GetName().str());
    EXPECT_TRUE(made->HasDataMark());
    EXPECT_TRUE(made->IsTracked());
    EXPECT_TRUE(made->PeekCurrentAlt()->HasDataMark());
    EXPECT_FALSE(made->m_strDocId.IsEmpty()) << "an own-document id";
    EXPECT_NE(nullptr, NodeOf(made)) << "the tree shows it";
    EXPECT_EQ(1, DataModified());

    // Under the root: at the end of the top level.
    ArCtrlPrepareEditor(ctrl, list, NodeOf(&B()), true);
    ASSERT_EQ(1, ctrl.GetRubMan().MoveTo(list.ItemAt(0)));
    ASSERT_TRUE(ctrl.GetRubMan().SetName("Eget dokument 2"));
    CReportRub* top = ctrl.CommitRubEdit();
    ASSERT_NE(nullptr, top);
    EXPECT_EQ("A B C Eget dokument 2", RubNames(Data()));
    EXPECT_EQ(1, top->GetLevel());

    // No parent chosen: the new heading is not lost, it goes to the top
    // level too.
    ArCtrlPrepareEditor(ctrl, list, NodeOf(&B()), true);
    // The name is put straight into the working heading and MoveTo is left out, so the commit
    // finds no parent.
    ctrl.GetRubMan().GetWorkingRub().m_strName = "Utan plats";
    EXPECT_NE(nullptr, ctrl.CommitRubEdit());
    EXPECT_EQ("A B C Eget dokument 2 Utan plats", RubNames(Data()));
}

// The heading to move is found through its node and not by its name, since both sub-headings are
// called "A1". The commit returns the same object it was given, so references to it and to its
// child stay usable after the move.
TEST_F(ArCtrlTest, ReParentingMovesTheHeadingTheNodeShowsWithItsSubtree) {
    // Two sub-headings of one name under A; the second gets a child.
    A().AddSubRub(LevelRub("A1", 2));
    CReportRub& second = *A().GetSubRub(1);
    second.AddSubRub(LevelRub("X", 3));
    // The headings were added straight to the document, so the tree must be rebuilt before NodeOf
    // can find them. The order is then root 0, A 1, A1 2, the second A1 3, X 4, B 5, C 6.
    list.Rebuild(report);
    ctrl.SelectNode(NodeOf(&second), false);
    ASSERT_EQ(ctrl.GetCurrentNode(), list.ItemAt(3));
    ArCtrlPrepareEditor(ctrl, list, ctrl.GetCurrentNode(), false);
    ASSERT_EQ(1, ctrl.GetRubMan().MoveTo(NodeOf(&B())));
    EXPECT_EQ(&second, ctrl.CommitRubEdit());
    EXPECT_EQ("A1", SubRubNames(A()));
    EXPECT_EQ(&A1(), A().GetSubRub(0)) << "the first of the name stays";
    EXPECT_EQ(&second, B().GetSubRub(0));
    EXPECT_EQ(2, second.GetLevel());
    EXPECT_EQ(3, second.GetSubRub(0)->GetLevel());
    EXPECT_EQ("Årsredovisning/0 A/1 A1/2 B/1 A1/2 X/3 C/1", NodeTexts(list));

    // To the root: appended at the top level, levels follow.
    ctrl.SelectNode(NodeOf(&second), false);
    ArCtrlPrepareEditor(ctrl, list, ctrl.GetCurrentNode(), false);
    ASSERT_EQ(1, ctrl.GetRubMan().MoveTo(list.ItemAt(0)));
    ctrl.CommitRubEdit();
    EXPECT_EQ("A B C A1", RubNames(Data()));
    // The whole subtree shifts: the heading goes from level 2 to 1 and its child X from 3 to 2.
    EXPECT_EQ(1, second.GetLevel());
    EXPECT_EQ(2, second.GetSubRub(0)->GetLevel());

    // Nothing to move: the heading stays, the tree is refreshed all the same.
    ctrl.SelectNode(NodeOf(&B()), false);
    ArCtrlPrepareEditor(ctrl, list, ctrl.GetCurrentNode(), false);
    window.Take();
    EXPECT_EQ(&B(), ctrl.CommitRubEdit());
    EXPECT_EQ("A B C A1", RubNames(Data()));
    EXPECT_EQ((ArCtrlCalls{"FillTree", "ShowHeading"}), window.Take());

    // The root is current: nothing.
    ctrl.SelectNode(list.ItemAt(0), false);
    ArCtrlPrepareEditor(ctrl, list, ctrl.GetCurrentNode(), false);
    EXPECT_EQ(nullptr, ctrl.CommitRubEdit());
}

// The nodes are root 0, A 1, A1 2, B 3, C 4. Node objects belong to positions and are reused:
// after A1 is deleted, the object at 2 shows B and the object at 4 is gone. The controller
// therefore has to refresh even though the current pointer is the same as before.
TEST_F(ArCtrlTest, DeletingSelectsTheNodeThatTookThePlaceOrTheNewLast) {
    ctrl.SelectNode(NodeOf(&A1()), false);
    CArTreeItem* next = ctrl.DeleteCurrent();
    EXPECT_EQ("A B C", RubNames(Data()));
    EXPECT_EQ("", SubRubNames(A()));
    EXPECT_EQ(list.ItemAt(2), next) << "position 2 now shows B";
    EXPECT_EQ(&B(), ctrl.GetCurrentRub()) << "shown although the same node object was current";
    EXPECT_EQ(B().GetAlt(0), ctrl.GetShownAlt());
    EXPECT_EQ(4, list.GetCount()) << "the last node object went";
    EXPECT_EQ(1, DataModified());

    ctrl.SelectNode(NodeOf(&C()), false);
    // C was the last node, at position 3, so no node moves into its place and the selection falls
    // back to position 2.
    next = ctrl.DeleteCurrent();
    EXPECT_EQ("A B", RubNames(Data()));
    EXPECT_EQ(list.ItemAt(2), next) << "the new last node";
    EXPECT_EQ(&B(), ctrl.GetCurrentRub());

    ctrl.SelectNode(list.ItemAt(0), false);
    EXPECT_EQ(list.ItemAt(0), ctrl.DeleteCurrent()) << "the root is not deleted";
    EXPECT_EQ("A B", RubNames(Data()));
}

// With a second B at the end the order is A, B, C, B, and the tree puts it at position 5, after
// the root and A1 are counted in. Both moves and the deletion are checked by address, as the names
// could not tell the two apart.
TEST_F(ArCtrlTest, OfTwoSiblingsOfOneNameTheChosenOneIsDeletedAndMoved) {
    Data().InsertRub(3, Rub("B", 1));
    CReportRub& firstB = B();
    CReportRub& secondB = *Data().GetRub(3);
    list.Rebuild(report);
    ctrl.SelectNode(NodeOf(&secondB), false);
    ASSERT_EQ(list.ItemAt(5), ctrl.GetCurrentNode());

    ctrl.MoveCurrentUp();
    EXPECT_EQ(&secondB, Data().GetRub(2)) << "the second B moved";
    EXPECT_EQ(&firstB, Data().GetRub(1));
    // From A, B, C, B the first move passes C and this one passes the other B, so the chosen
    // heading ends at index 1.
    ctrl.MoveCurrentUp();
    EXPECT_EQ(&secondB, Data().GetRub(1));
    EXPECT_EQ(&firstB, Data().GetRub(2));

    list.Rebuild(report);
    ctrl.SelectNode(NodeOf(&secondB), true);
    ctrl.DeleteCurrent();
    ASSERT_EQ(3, Data().GetRubCount());
    EXPECT_EQ(&firstB, Data().GetRub(1)) << "the one the user chose went";
}

TEST_F(ArCtrlTest, MovesStopAtBothEndsAndRefreshOnlyWhenSomethingMoved) {
    // References are taken up front because the accessors go by position, and the order changes
    // several times below.
    CReportRub& a = A();
    CReportRub& b = B();
    CReportRub& c = C();
    CReportRub& a1 = A1();
    ctrl.SelectNode(NodeOf(&a), false);
    ClearModifiedFlags();
    window.Take();
    // At the upper end the call returns the current node as it is, without a refresh or a modified
    // mark.
    EXPECT_EQ(ctrl.GetCurrentNode(), ctrl.MoveCurrentUp());
    EXPECT_EQ("A B C", RubNames(Data()));
    EXPECT_TRUE(window.calls.empty());
    EXPECT_EQ(0, DataModified());

    ctrl.MoveCurrentDown();
    EXPECT_EQ("B A C", RubNames(Data()));
    EXPECT_EQ((ArCtrlCalls{"FillTree", "ShowHeading"}), window.Take());
    EXPECT_EQ(1, DataModified());
    ctrl.MoveCurrentDown();
    EXPECT_EQ("B C A", RubNames(Data()));
    window.Take();
    ctrl.MoveCurrentDown();
    EXPECT_EQ("B C A", RubNames(Data())) << "the last stays";
    EXPECT_TRUE(window.calls.empty());
    EXPECT_EQ("A1", SubRubNames(a)) << "its sub-heading went with it";

    // Next to a target sibling.
    ctrl.MoveCurrentUp(&b);
    EXPECT_EQ("A B C", RubNames(Data()));
    ctrl.MoveCurrentDown(&c);
    EXPECT_EQ("B C A", RubNames(Data()));

    // Among sub-headings: alone, it stays.
    ctrl.SelectNode(NodeOf(&a1), false);
    window.Take();
    ctrl.MoveCurrentDown();
    ctrl.MoveCurrentUp();
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(ArCtrlTest, NoteNumbersAndTheTreeFollowTheNewOrder) {
    CReportRub& b = B();
    CReportRub& c = C();
    // The marks are set directly in the fields. GetNotMan is called for its effect, its result
    // dropped, before the tree is rebuilt with the note numbers in its texts.
    b.m_nNoteMark = 1;
    c.m_nNoteMark = 1;
    report.GetNotMan();
    list.Rebuild(report);
    EXPECT_EQ("Not 1 B", list.FindRubNode(&b)->text.str());
    ctrl.SelectNode(NodeOf(&c), false);
    // C passes B, so the numbers change places: C becomes note 1 and B note 2, and the node texts
    // show it without a rebuild by the test.
    ctrl.MoveCurrentUp();
    EXPECT_EQ(1, c.m_nNoteNumber);
    EXPECT_EQ(2, b.m_nNoteNumber);
    EXPECT_EQ("Årsredovisning/0 A/1 A1/2 Not 1 C/1 Not 2 B/1", NodeTexts(list));
    EXPECT_EQ(NodeOf(&c), ctrl.GetCurrentNode());

    // Deleting the first note renumbers the rest.
    ctrl.DeleteCurrent();
    EXPECT_EQ(1, b.m_nNoteNumber);
    EXPECT_EQ("Årsredovisning/0 A/1 A1/2 Not 1 B/1", NodeTexts(list));
}

// The flag is 1 when the first table has no text in the cells under its columns, and also when
// there is no table at all.
TEST_F(ArCtrlTest, TheEmptyTableFlagFollowsTheFirstTablesCellsUnderItsColumns) {
    struct EmptyCase {
        const char* name;
        const char* layout;
        int filledColumn;  // -1 none
        int expected;
    };
    const EmptyCase cases[] = {
        {"no table", "T", -1, 1},
        {"empty cells", "TB", -1, 1},
        {"first cell", "TB", 0, 0},
        {"last column", "B", 2, 0},
        {"beyond the columns", "B", 3, 1},
    };
    for (const EmptyCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto alt = ArCtrlPartsAlt(c.layout);
        if (CRepTabell* table = alt->GetFirstTabell(); table && c.filledColumn >= 0) {
            // The table has three columns, 0 to 2. A row widened to four cells can hold text at
            // index 3, which lies under no column and so does not make the table count as filled.
            table->GetRow(0)->EnsureCells(4);
            table->GetRow(0)->SetCellText(c.filledColumn, "1 000");
        }
        C().SetCurrentAlt(std::move(alt));
        // Starts the flag at the opposite of the expected value, so that a call which writes
        // nothing fails the case.
        C().m_nEmptyTable = 1 - c.expected;
        ctrl.SelectNode(NodeOf(&C()), true);
        ctrl.UpdateEmptyTableFlag();
        EXPECT_EQ(c.expected, C().m_nEmptyTable);
    }
    // Nothing shown: the flag stays.
    ctrl.SelectNode(list.ItemAt(0), false);
    ctrl.UpdateEmptyTableFlag();
    // Still the 1 left by the last case, since the root shows no table to judge by.
    EXPECT_EQ(1, C().m_nEmptyTable);
}

// The search climbs from the current heading to its parents. A1 has no text at first and gets A's;
// once it has its own, that one wins. B has none on the way up, and no node at all gives an empty
// text too.
TEST_F(ArCtrlTest, TheHelpTextComesFromTheNearestHeadingThatHasOne) {
    ctrl.SelectNode(NodeOf(&A1()), false);
    EXPECT_EQ("Hjälp för A", ctrl.GetHelpText().str());
    A1().m_strHelpText = "Egen";
    EXPECT_EQ("Egen", ctrl.GetHelpText().str());
    ctrl.SelectNode(NodeOf(&B()), false);
    EXPECT_EQ("", ctrl.GetHelpText().str());
    ctrl.SelectNode(nullptr, false);
    EXPECT_EQ("", ctrl.GetHelpText().str());
}

TEST_F(ArCtrlTest, TextAndTableWritesGoIntoTheShownAlternativesParts) {
    ctrl.SelectNode(NodeOf(&A()), false);
    ClearModifiedFlags();
    EXPECT_EQ(3, ctrl.GetPartCount());
    // The text is split at "^^": what follows it goes into the part's second text. The writing
    // calls return 1 when something was written and 0 when the part, row or column does not fit.
    EXPECT_EQ(1, ctrl.SetPartText(0, "Före^^Before"));
    EXPECT_EQ("Before", ctrl.GetText(0)->GetText2().str());
    EXPECT_EQ(0, ctrl.SetPartText(1, "tabell")) << "a table is no text";
    EXPECT_EQ(0, ctrl.SetPartText(3, "x"));
    EXPECT_EQ(1, DataModified());

    window.Take();
    EXPECT_EQ(1, ctrl.AppendTableRow(1));
    EXPECT_EQ((ArCtrlCalls{"ShowHeading", "LayoutParts", "RepaintParts"}), window.Take());
    // The table had two rows, so the appended one has index 2.
    EXPECT_EQ(3, ctrl.GetTableRowCount(1));
    EXPECT_TRUE(ctrl.GetTable(1)->GetRow(2)->HasDataMark());
    EXPECT_EQ(0, ctrl.AppendTableRow(0));
    // The arguments after the part are column and then row, so this writes column 1 of the
    // appended row 2. Row 3, tried below, is one past the end.
    EXPECT_EQ(1, ctrl.SetTableCellText(1, 1, 2, "12"));
    EXPECT_EQ("12", ctrl.GetTable(1)->GetCellText(1, 2).str());
    EXPECT_EQ(0, ctrl.SetTableCellText(1, 1, 3, "x")) << "no such row";
    EXPECT_EQ(1, ctrl.InsertTableRow(1, 0));
    EXPECT_EQ(4, ctrl.GetTableRowCount(1));
    EXPECT_EQ(1, ctrl.DeleteTableRow(1, 0));
    EXPECT_EQ(1, ctrl.SetColumnHeadingText(1, 0, "Andra", false));
    EXPECT_EQ("Andra", ctrl.GetTable(1)->GetColumnHeading(0, false).str());
    EXPECT_EQ(0, ctrl.SetColumnHeadingText(1, 5, "x", true));
    // A missing column is answered differently by each reader: the width as -1, the type as 0.
    EXPECT_EQ(-1, ctrl.GetColumnWidth(1, 5));
    EXPECT_EQ(0, ctrl.GetColumnType(1, 5));
    EXPECT_EQ(kRepTypBelopp, ctrl.GetCellType(1, 0, 0));

    ctrl.SelectNode(list.ItemAt(0), false);
    EXPECT_EQ(0, ctrl.GetPartCount());
    EXPECT_EQ(0, ctrl.SetPartText(0, "x"));
}

}  // namespace
