// A heading: its title and note title, the table of contents, its
// sub-headings, its alternatives with the default choice on the shipped
// group (K3 and regime 0), the chosen and the saved alternative, the marks
// of its alternatives, and its copy.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "annualreport/ReportTestSupport.h"

namespace {

using namespace reporttest;

// The tests build headings by hand, call them directly and check results, order and marks. Most
// use a table of cases, each with a fresh heading and a trace that names the failing row. They
// lean on one split: a heading keeps a list of alternatives, while the current one is a separate
// copy that can be edited, saved aside and restored. Tests on the plain fixture need no group
// data. ChosenAltTest further down runs on the shipped group, because the default choice evaluates
// conditions against a group's regime, size and row balances.
class ReportRubTest : public ReportTest {};

// The numbered form needs both the note mark and an argument of 1; with 0 or 2 the name comes back
// untouched. A leading "NOT " in either case is dropped before the prefix goes on, so "NOT
// Skatter" with number 7 gives "Not 7 Skatter". The space belongs to what is matched: "Not" and
// "Notering" lose nothing, while "NOT " leaves only "Not 7 ".
TEST_F(ReportRubTest, TheNoteTitle) {
    struct Case {
        const char* name;
        int noteMark;
        int forNote;
        const char* title;
    };
    const Case cases[] = {
        {"NOT Skatter", 1, 1, "Not 7 Skatter"},   {"not Skatter", 1, 1, "Not 7 Skatter"},
        {"Not", 1, 1, "Not 7 Not"},               {"NOT ", 1, 1, "Not 7 "},
        {"Notering", 1, 1, "Not 7 Notering"},     {"Skatter", 1, 1, "Not 7 Skatter"},
        {"NOT Skatter", 0, 1, "NOT Skatter"},     {"NOT Skatter", 1, 0, "NOT Skatter"},
        {"NOT Skatter", 1, 2, "NOT Skatter"},     {"", 1, 1, "Not 7 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.forNote));
        CReportRub rub{CString(c.name)};
        rub.m_nNoteMark = c.noteMark;
        rub.m_nNoteNumber = 7;
        EXPECT_EQ(rub.GetTitle(c.forNote), c.title);
    }
}

// The text is split at the first "^^" only, so a later separator stays inside the second text.
// Joined again, an empty second text drops the separator, but an empty first text keeps it.
// "^^Balance sheet" therefore still reads back as a second-language text.
TEST_F(ReportRubTest, TitleTextsInTwoLanguages) {
    CReportRub rub("Balansräkning");
    rub.SetTitleTexts("Balansräkning^^Balance sheet^^x");
    EXPECT_EQ(rub.GetTitleText1(), "Balansräkning");
    EXPECT_EQ(rub.GetTitleText2(), "Balance sheet^^x");
    rub.SetTitleText2("");
    EXPECT_EQ(rub.GetTitleTexts(), "Balansräkning");
    rub.SetTitleText1("");
    rub.SetTitleText2("Balance sheet");
    EXPECT_EQ(rub.GetTitleTexts(), "^^Balance sheet");
}

// Either the document id or the name makes a heading a table of contents. S0040 and S0042 count
// whatever their case, S0041 does not, and the full two-word name counts even with the unrelated
// id S9999. Being automatic also needs "automatisk" somewhere in the alternative's name, in any
// case: "Med AUTOMATISK sidnumrering" passes and "Manuell" fails, and S0041 fails despite a
// fitting alternative.
TEST_F(ReportRubTest, TheTableOfContents) {
    struct Case {
        const char* name;
        const char* docId;
        const char* altName;
        bool toc;
        bool automatic;
    };
    const Case cases[] = {
        {"Innehåll", "S0040", "Automatisk förteckning", true, true},
        {"Innehåll", "s0042", "Med AUTOMATISK sidnumrering", true, true},
        {"Innehåll", "S0041", "Automatisk", false, false},
        {"INNEHÅLLSFÖRTECKNING ÅRSBOKSLUT", "", "Manuell", true, false},
        {"Innehållsförteckning årsbokslut", "S9999", "automatisk", true, true},
        {"Innehållsförteckning", "", "automatisk", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.docId);
        CReportRub rub{CString(c.name)};
        rub.m_strDocId = c.docId;
        EXPECT_EQ(rub.IsTableOfContents(), c.toc);
        // Without any alternative there is none to read.
        EXPECT_FALSE(rub.IsAutomaticTableOfContents());
        // Nothing is selected here. The alternative just added is enough for the second ask, and
        // the false answer given before it must not stick.
        rub.AddAlt(Alt(c.altName));
        EXPECT_EQ(rub.IsAutomaticTableOfContents(), c.automatic);
    }
}

// The toggle is no plain cycle through the states: Klar goes back to none, but both none and
// Ändrad go to Klar. Ändrad is reached here through its own setter.
TEST_F(ReportRubTest, StatusTextAndToggle) {
    CReportRub rub("Rubrik");
    EXPECT_EQ(rub.GetStatusText(), "");
    EXPECT_FALSE(rub.HasStatusText());
    rub.ToggleStatus();
    EXPECT_EQ(rub.GetStatus().m_nStatus, CStatus::kKlar);
    EXPECT_EQ(rub.GetStatusText(), "Klar");
    rub.ToggleStatus();
    EXPECT_EQ(rub.GetStatus().m_nStatus, CStatus::kIngen);
    rub.GetStatus().SetAndrad();
    EXPECT_EQ(rub.GetStatusText(), "Ändrad");
    EXPECT_TRUE(rub.HasStatusText());
    rub.ToggleStatus();
    EXPECT_EQ(rub.GetStatus().m_nStatus, CStatus::kKlar);
}

TEST_F(ReportRubTest, SubHeadingsMoveWithinTheirHeading) {
    struct Case {
        const char* name;
        bool down;
        const char* heading;
        // The result tells whether the heading was found, not whether the order changed. Moving
        // "c" down from the last place returns 1 and leaves "a b c".
        int result;
        const char* order;
    };
    const Case cases[] = {
        {"down", true, "a", 1, "b a c"},       {"up", false, "c", 1, "a c b"},
        {"last down", true, "c", 1, "a b c"},  {"first up", false, "a", 1, "a b c"},
        {"unknown", true, "d", 0, "a b c"},    {"empty", false, "", 0, "a b c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CReportRub rub("R");
        rub.Bind(&TestReport());
        for (const char* n : {"a", "b", "c"}) rub.AddSubRub(Rub(n));
        // Tracking starts only after the three headings are added. Had it been on before, the adds
        // would already have set the changed mark, and the refused moves could not be told from
        // the accepted ones.
        rub.SetTracked();
        ClearModifiedFlags();
        EXPECT_EQ(c.down ? rub.MoveSubRubDown(c.heading) : rub.MoveSubRubUp(c.heading), c.result);
        EXPECT_EQ(SubRubNames(rub), c.order);
        // The result serves as the expected flag too: a found heading records a change even when
        // it stays in place, and an unknown one records none. It is the template flag because this
        // heading has no data mark.
        EXPECT_EQ(TemplateModified(), c.result);
        EXPECT_EQ(rub.IsChanged(), c.result == 1);
    }
}

TEST_F(ReportRubTest, SubHeadingsByIndexIdentityNameAndId) {
    CReportRub rub("R");
    EXPECT_EQ(rub.AddSubRub(Rub("a")), 0);
    EXPECT_EQ(rub.AddSubRub(Rub("b")), 1);
    // An index equal to the count is allowed and appends. The return values differ in kind:
    // AddSubRub gives the new index, InsertSubRub gives 1 for success.
    EXPECT_EQ(rub.InsertSubRub(2, Rub("c")), 1);
    rub.GetSubRub(0)->AddSubRub(Rub("deep"));
    rub.GetSubRub(2)->m_strDocId = "S0300";
    // Only direct sub-headings are found.
    EXPECT_EQ(rub.FindSubRub("deep"), nullptr);
    EXPECT_EQ(rub.FindSubRubIndex("b"), 1);
    EXPECT_EQ(rub.FindSubRubByIds({{"S0300", ""}}), 2);
    EXPECT_EQ(rub.IndexOfSubRub(rub.GetSubRub(2)), 2);
    // Ownership passes to the caller, with the detached heading's own sub-heading still inside it.
    // The remaining ones close up, so "c" moves from index 2 to 1, which is where the removal
    // below looks for it.
    std::unique_ptr<CReportRub> a = rub.DetachSubRub(0);
    EXPECT_EQ(a->GetSubRubCount(), 1);
    EXPECT_EQ(SubRubNames(rub), "b c");
    EXPECT_EQ(rub.RemoveSubRub(rub.GetSubRub(1)), 1);
    EXPECT_EQ(rub.DeleteSubRub(0), 1);
    EXPECT_EQ(rub.GetSubRubCount(), 0);
}

TEST_F(ReportRubTest, IndexesAndNamesThatDoNotFitChangeNothing) {
    CReportRub rub("R");
    rub.AddSubRub(Rub("a"));
    rub.AddAlt(Alt("Alt 1"));
    rub.SetDataMark();
    rub.SelectAlt(0);
    // Marking comes after the selection, so the heading is tracked but not yet changed. A refused
    // call that still recorded something would then show in the changed mark.
    rub.Mark();
    ClearModifiedFlags();
    CReportAlt* current = rub.PeekCurrentAlt();
    // It has the same name as the real sub-heading, so removal and index lookup by pointer must
    // compare identity; a comparison by name would wrongly find it.
    CReportRub outsider("a");
    struct Case {
        const char* name;
        // The lambdas capture the heading, which a plain function pointer could not hold. Pointer
        // and bool results are folded to 1 or 0, and calls without a result return 0, so that one
        // table fits them all.
        std::function<int()> run;
        int expected;
    };
    // What a refusal returns depends on the call: index lookups and AddSubRub give -1, actions
    // give 0, pointer getters give null and text getters an empty string. The bounds are tried at
    // -1 and just past the last valid index. For InsertSubRub that is 2, since 1 would append
    // after the single heading.
    const Case cases[] = {
        {"AddSubRub no heading", [&] { return rub.AddSubRub(nullptr); }, -1},
        {"InsertSubRub -1", [&] { return rub.InsertSubRub(-1, Rub("x")); }, 0},
        {"InsertSubRub past the end", [&] { return rub.InsertSubRub(2, Rub("x")); }, 0},
        {"DeleteSubRub -1", [&] { return rub.DeleteSubRub(-1); }, 0},
        {"DeleteSubRub count", [&] { return rub.DeleteSubRub(1); }, 0},
        {"DetachSubRub count", [&] { return rub.DetachSubRub(1) ? 1 : 0; }, 0},
        {"RemoveSubRub null", [&] { return rub.RemoveSubRub(nullptr); }, 0},
        {"RemoveSubRub of another", [&] { return rub.RemoveSubRub(&outsider); }, 0},
        {"GetSubRub -1", [&] { return rub.GetSubRub(-1) ? 1 : 0; }, 0},
        {"IndexOfSubRub of another", [&] { return rub.IndexOfSubRub(&outsider); }, -1},
        {"FindSubRubIndex empty", [&] { return rub.FindSubRubIndex(""); }, -1},
        {"SelectAlt -1", [&] { return rub.SelectAlt(-1); }, 0},
        {"SelectAlt count", [&] { return rub.SelectAlt(1); }, 0},
        {"SelectAltByName unknown", [&] { return rub.SelectAltByName("Alt 2"); }, 0},
        {"SelectAltByName empty", [&] { return rub.SelectAltByName(""); }, 0},
        {"InsertAlt -1", [&] { return rub.InsertAlt(-1, Alt("x")); }, 0},
        {"InsertAlt no alternative", [&] { return rub.InsertAlt(0, nullptr); }, 0},
        {"DeleteAlt count", [&] { return rub.DeleteAlt(1); }, 0},
        {"DeleteAltByName unknown", [&] { return rub.DeleteAltByName("Alt 2") ? 1 : 0; }, 0},
        {"GetAlt -1", [&] { return rub.GetAlt(-1) ? 1 : 0; }, 0},
        {"IsValidAltIndex count", [&] { return rub.IsValidAltIndex(1) ? 1 : 0; }, 0},
        {"GetAltName -1", [&] { return rub.GetAltName(-1).GetLength(); }, 0},
        {"GetAltCondition count", [&] { return rub.GetAltCondition(1).GetLength(); }, 0},
        {"FindAltByName empty", [&] { return rub.FindAltByName("") ? 1 : 0; }, 0},
        {"SetCurrentAlt none", [&] { rub.SetCurrentAlt(nullptr); return 0; }, 0},
        {"RestoreAlt without a saved one", [&] { rub.RestoreAlt(); return 0; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run on the same heading, so the state is checked after each call and the trace
        // names the one that disturbed it. Comparing the current alternative by address also
        // catches a refused selection that swaps in an equal copy.
        EXPECT_EQ(c.run(), c.expected);
        EXPECT_EQ(SubRubNames(rub), "a");
        EXPECT_EQ(rub.GetAltCount(), 1);
        EXPECT_EQ(rub.PeekCurrentAlt(), current);
        EXPECT_FALSE(rub.HasSavedAlt());
        EXPECT_EQ(DataModified(), 0);
        EXPECT_FALSE(rub.IsChanged());
    }
}

// Deletion differs from FindAltByName, which finds nothing for an empty name. Here the empty name
// matches the alternative at index 1, "Lång" moves from 2 to 1, and a second attempt fails because
// no empty name is left. Case still matters, so "kort" does not delete "Kort".
TEST_F(ReportRubTest, DeleteAltByNameLetsAnEmptyNameMatchAnEmptyName) {
    CReportRub rub("R");
    rub.AddAlt(Alt("Kort"));
    rub.AddAlt(Alt(""));
    rub.AddAlt(Alt("Lång"));
    EXPECT_FALSE(rub.DeleteAltByName("kort"));
    EXPECT_TRUE(rub.DeleteAltByName(""));
    EXPECT_EQ(rub.GetAltCount(), 2);
    EXPECT_EQ(rub.GetAltName(1), "Lång");
    EXPECT_FALSE(rub.DeleteAltByName(""));
}

// Choosing another alternative keeps the changed one aside, at most one.
TEST_F(ReportRubTest, TheSavedAlternative) {
    CReportRub rub("Förvaltningsberättelse");
    for (const char* name : {"Kort", "Lång", "Utförlig"}) rub.AddAlt(AltWithParts(name));
    rub.SetDataMark();
    rub.SelectAlt(0);
    rub.Mark();

    // Unchanged: nothing is kept.
    rub.SelectAlt(1);
    EXPECT_FALSE(rub.HasSavedAlt());
    EXPECT_EQ(rub.PeekCurrentAlt()->GetName(), "Lång");
    // The new choice takes over the heading's data mark and tracking. Without tracking, the cell
    // edit below would leave no changed mark, and the next selection would have no reason to keep
    // a copy.
    EXPECT_TRUE(rub.PeekCurrentAlt()->HasDataMark());
    EXPECT_TRUE(rub.PeekCurrentAlt()->IsTracked());

    // Changed: a copy of it is kept.
    rub.PeekCurrentAlt()->GetTabell(1)->SetCellText(0, 0, "Lång 1");
    rub.SelectAlt(2);
    ASSERT_TRUE(rub.HasSavedAlt());
    EXPECT_EQ(rub.GetSavedAlt()->GetName(), "Lång");
    EXPECT_EQ(rub.GetSavedAlt()->GetTabell(1)->GetCellText(0, 0), "Lång 1");
    EXPECT_EQ(rub.GetSavedAlt()->m_nSavedMark, 0);

    // A second changed choice replaces it.
    rub.PeekCurrentAlt()->InsertNewText(0);
    rub.SelectAlt(0);
    ASSERT_TRUE(rub.HasSavedAlt());
    EXPECT_EQ(rub.GetSavedAlt()->GetName(), "Utförlig");
    // Three parts from the helper plus the inserted text make four, so the edited current
    // alternative was saved and not the untouched one in the list.
    EXPECT_EQ(rub.GetSavedAlt()->GetPartCount(), 4);

    // Restoring makes it current again, with nothing saved.
    rub.RestoreAlt();
    EXPECT_FALSE(rub.HasSavedAlt());
    EXPECT_EQ(rub.PeekCurrentAlt()->GetName(), "Utförlig");
    EXPECT_TRUE(rub.PeekCurrentAlt()->IsTracked());
    // The part at index 0 is the inserted text, so restoring puts the data mark on the parts as
    // well as on the alternative itself.
    EXPECT_TRUE(rub.PeekCurrentAlt()->GetPart(0)->HasDataMark());

    // Saved directly, an alternative needs no change first: this one comes straight from the list.
    rub.SetSavedAlt(*rub.GetAlt(1));
    EXPECT_TRUE(rub.HasSavedAlt());
    rub.DiscardSavedAlt();
    EXPECT_FALSE(rub.HasSavedAlt());
}

TEST_F(ReportRubTest, TheChosenAlternativeIsACopyAndTheTemplateKeepsItsOwn) {
    CReportRub rub("R");
    rub.AddAlt(AltWithParts("Kort"));
    EXPECT_EQ(rub.SelectAltByName("Kort"), 1);
    CReportAlt* current = rub.PeekCurrentAlt();
    ASSERT_NE(current, nullptr);
    EXPECT_NE(current, rub.GetAlt(0));
    // The edit goes to the chosen copy only. The list keeps its empty cell, so choosing "Kort"
    // again would start from the unedited alternative, and this one cell is enough to make the two
    // unequal.
    current->GetTabell(1)->SetCellText(0, 0, "egen");
    EXPECT_EQ(rub.GetAlt(0)->GetTabell(1)->GetCellText(0, 0), "");
    EXPECT_TRUE(current->IsEqual(*current));
    EXPECT_FALSE(current->IsEqual(*rub.GetAlt(0)));
    // Marking the current alternative changed works only on a tracked one.
    rub.MarkCurrentAltChanged();
    EXPECT_FALSE(rub.IsCurrentAltChanged());
    // The heading was never marked, so its chosen alternative began untracked and the earlier
    // request had no effect. Once it is tracked, the same call succeeds.
    current->Mark();
    rub.MarkCurrentAltChanged();
    EXPECT_TRUE(rub.IsCurrentAltChanged());
}

// The has-questions need one matching alternative, the all-questions need every one to match. An
// empty list answers false to both kinds, so "all" is not true by default. For AllAltsXbrl an
// alternative must also be exported: the row marked XBRL and no export has XBRL but fails the
// all-question.
TEST_F(ReportRubTest, TheMarksOfTheAlternatives) {
    struct AltMarks {
        int regime;
        uint8_t xbrl;
        uint8_t noExport;
        uint8_t k2Only;
        uint8_t k3Only;
    };
    struct Case {
        const char* name;
        std::vector<AltMarks> alts;
        bool hasXbrl;
        bool allXbrl;
        bool hasK2;
        bool hasK3;
        bool allRegimeOnly;
    };
    const Case cases[] = {
        {"none", {}, false, false, false, false, false},
        {"one XBRL", {{-1, 1, 0, 0, 0}}, true, true, false, false, false},
        {"XBRL not exported", {{-1, 1, 1, 0, 0}}, true, false, false, false, false},
        {"XBRL and plain", {{-1, 1, 0, 0, 0}, {-1, 0, 0, 0, 0}}, true, false, false, false, false},
        {"K2 and K3", {{2, 0, 0, 1, 0}, {3, 0, 0, 0, 1}}, false, false, true, true, true},
        {"K3 and a plain one", {{3, 0, 0, 0, 1}, {-1, 0, 0, 0, 0}}, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CReportRub rub("R");
        for (const AltMarks& m : c.alts) {
            auto alt = Alt("A");
            alt->SetRegime(m.regime);
            alt->m_bXbrlAlt = m.xbrl;
            alt->m_bXbrlNoExport = m.noExport;
            alt->m_bK2Only = m.k2Only;
            alt->m_bK3Only = m.k3Only;
            // AddAlt takes the alternative over, so its marks are set while the local pointer
            // still owns it.
            rub.AddAlt(std::move(alt));
        }
        EXPECT_EQ(rub.HasXbrlAlt(), c.hasXbrl);
        EXPECT_EQ(rub.AllAltsXbrl(), c.allXbrl);
        EXPECT_EQ(rub.HasK2Alt(), c.hasK2);
        EXPECT_EQ(rub.HasK3Alt(), c.hasK3);
        EXPECT_EQ(rub.AllAltsRegimeOnly(), c.allRegimeOnly);
    }
}

TEST_F(ReportRubTest, ACopyWithAndWithoutItsSubHeadings) {
    CReportRub source("Noter");
    source.SetTitleTexts("Noter^^Notes");
    source.SetLevel(2);
    source.SetFormat("Times", 11, 1, 1, 1, "C");
    source.m_nNoteMark = 1;
    source.m_nNoteNumber = 4;
    source.m_nPageBreak = 1;
    source.m_strDocId = "S1200";
    source.m_nLinkedAltIndex = 2;
    source.m_nLinkedRowLevel = 0;
    source.m_nShowPageHeader = 0;
    source.m_nShowPageNumber = 1;
    source.m_nStartPageNumbering = 1;
    source.m_bK2Default = 1;
    source.m_bK3Default = 1;
    source.m_bK2Oblig = 1;
    source.m_bK2Locked = 1;
    source.m_nSourceNumber = 12;
    source.m_strHelpText = "Hjälp";
    source.SetCondition("STORT");
    source.GetStatus().SetKlar();
    source.AddAlt(AltWithParts("Kort"));
    source.AddAlt(AltWithParts("Lång"));
    // The current alternative is "Lång" and the saved one "Kort", so a copy that mixed up the two
    // would be noticed.
    source.SelectAlt(1);
    source.SetSavedAlt(*source.GetAlt(0));
    source.AddSubRub(Rub("Not 1"));
    // A second level shows that the deep copy goes on below the direct sub-headings.
    source.GetSubRub(0)->AddSubRub(Rub("Not 1.1"));
    (void)source.GetTitle(1);

    // Only the sub-headings depend on the flag. The flat copy must still bring its own
    // alternatives, current choice and saved alternative.
    for (bool deep : {false, true}) {
        SCOPED_TRACE(deep ? "deep" : "flat");
        CReportRub copy(source, deep);
        EXPECT_EQ(copy.GetName(), "Noter");
        EXPECT_EQ(copy.GetTitleTexts(), "Noter^^Notes");
        EXPECT_EQ(copy.GetLevel(), 2);
        EXPECT_EQ(copy.m_strFont, "Times");
        EXPECT_EQ(copy.m_nSize, 11);
        EXPECT_EQ(copy.m_nUnderline, 1);
        EXPECT_EQ(copy.m_strPlacement, "C");
        EXPECT_EQ(copy.m_nNoteMark, 1);
        EXPECT_EQ(copy.m_nNoteNumber, 4);
        EXPECT_EQ(copy.m_nPageBreak, 1);
        EXPECT_EQ(copy.m_strDocId, "S1200");
        EXPECT_EQ(copy.m_nLinkedAltIndex, 2);
        EXPECT_EQ(copy.m_nLinkedRowLevel, 0);
        EXPECT_EQ(copy.m_nShowPageHeader, 0);
        EXPECT_EQ(copy.m_nShowPageNumber, 1);
        EXPECT_EQ(copy.m_nStartPageNumbering, 1);
        // Each of the four marks was set to 1, so a single lost one brings the sum below 4.
        EXPECT_EQ(copy.m_bK2Default + copy.m_bK3Default + copy.m_bK2Oblig + copy.m_bK2Locked, 4);
        EXPECT_EQ(copy.m_nSourceNumber, 12);
        EXPECT_EQ(copy.GetHelpText(), "Hjälp");
        EXPECT_TRUE(copy.HasCondition());
        EXPECT_EQ(copy.GetCondition(), "STORT");
        EXPECT_EQ(copy.GetStatus().m_nStatus, CStatus::kKlar);
        ASSERT_EQ(copy.GetAltCount(), 2);
        // Different addresses but equal content: the copy owns its alternatives, and editing one
        // side leaves the other alone.
        EXPECT_NE(copy.GetAlt(0), source.GetAlt(0));
        EXPECT_TRUE(copy.GetAlt(1)->IsEqual(*source.GetAlt(1)));
        ASSERT_NE(copy.PeekCurrentAlt(), nullptr);
        EXPECT_NE(copy.PeekCurrentAlt(), source.PeekCurrentAlt());
        EXPECT_EQ(copy.PeekCurrentAlt()->GetName(), "Lång");
        ASSERT_TRUE(copy.HasSavedAlt());
        EXPECT_EQ(copy.GetSavedAlt()->GetName(), "Kort");
        EXPECT_EQ(copy.GetSubRubCount(), deep ? 1 : 0);
        if (deep) {
            EXPECT_EQ(copy.GetSubRub(0)->GetSubRub(0)->GetName(), "Not 1.1");
        }
        // "Noter" begins with "Not" but has no space after it, so the name stays whole behind the
        // number.
        EXPECT_EQ(copy.GetTitle(1), "Not 4 Noter");
    }
}

// The default alternative on the shipped group: the first one not
// offered only to another regime whose default condition the group
// accepts.
class ChosenAltTest : public ShippedReportTest {
protected:
    // A heading whose alternatives carry the given conditions ("-" none)
    // and K marks.
    struct AltSpec {
        const char* name;
        const char* condition;
        uint8_t k2Only;
        uint8_t k3Only;
    };
    static std::unique_ptr<CReportAlt> AltOf(const AltSpec& spec) {
        // A dash stands for no condition because an empty string cannot: a condition set to empty
        // still counts as set.
        auto alt = std::strcmp(spec.condition, "-") == 0 ? Alt(spec.name) : Alt(spec.name, spec.condition);
        alt->m_bK2Only = spec.k2Only;
        alt->m_bK3Only = spec.k3Only;
        return alt;
    }
    // Of the tests' report, whose group is the open group.
    static std::unique_ptr<CReportRub> RubOf(const std::vector<AltSpec>& alts) {
        auto rub = std::make_unique<CReportRub>(CString("Förvaltningsberättelse"));
        rub->Bind(&TestReport());
        for (const AltSpec& spec : alts) rub->AddAlt(AltOf(spec));
        return rub;
    }
    // The group: a small parent company's annual report, size set.
    static void SmallParentOf(CSamtrakData& of, int regelverk) {
        // With these values the cases below see LITET and SAMTRAKMODER accepted, and STORT and
        // SAMTRAKDOTTER refused. Taking the group as a parameter lets a second group differ from
        // the open one in its regime alone.
        of.m_nRegelverk = regelverk;
        of.m_bStorlekSatt = 1;
        of.m_nBokslutTyp = CBaseBokfData::kArsredovisning;
        of.m_bStortForetag = 0;
        of.m_bKoncernModer = 1;
    }
    void SmallParent(int regelverk) { SmallParentOf(group, regelverk); }
};

// The first acceptable alternative wins, and index 0 is the fallback when none is, even if its own
// condition was refused. An alternative without a condition is not accepted on its own merit: in
// "K3 only outside K3", "A" has none, "K3" is barred by its mark, and "L" at 2 is chosen. Under
// regime 3 the condition must also hold KTRE, so "LITET" is passed over for "KTRE LITET".
TEST_F(ChosenAltTest, TheDefaultByRegimeAndCondition) {
    struct Case {
        const char* name;
        int regelverk;
        std::vector<AltSpec> alts;
        int chosen;
    };
    const Case cases[] = {
        {"no conditions", 0, {{"A", "-", 0, 0}, {"B", "-", 0, 0}}, 0},
        {"no alternatives", 0, {}, 0},
        {"refused, then accepted", 0, {{"Stort", "STORT", 0, 0}, {"Litet", "LITET", 0, 0}}, 1},
        {"accepted first", 0, {{"Moder", "SAMTRAKMODER", 0, 0}, {"Litet", "LITET", 0, 0}}, 0},
        {"none accepted", 0, {{"Stort", "STORT", 0, 0}, {"Dotter", "SAMTRAKDOTTER", 0, 0}}, 0},
        {"K2 only is never the default", 0, {{"A", "-", 0, 0}, {"K2", "LITET", 1, 0}, {"L", "ÅR", 0, 0}}, 2},
        {"K3 only outside K3", 0, {{"A", "-", 0, 0}, {"K3", "LITET", 0, 1}, {"L", "LITET", 0, 0}}, 2},
        {"K3 only under K3", 3, {{"A", "-", 0, 0}, {"K3", "KTRE", 0, 1}, {"L", "KTRE", 0, 0}}, 1},
        {"K3 asks for its keyword first", 3, {{"Litet", "LITET", 0, 0}, {"K3", "KTRE LITET", 0, 0}}, 1},
        {"K2 only under K3 too", 3, {{"A", "-", 0, 0}, {"K2", "KTRE", 1, 0}}, 0},
        {"an amount condition on a row with an amount", 0, {{"A", "STORT", 0, 0}, {"B", "LITET K.EKB4", 0, 0}}, 1},
        {"an amount condition on a row without one", 0, {{"A", "-", 0, 0}, {"B", "LITET K.NOSUCHROW", 0, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallParent(c.regelverk);
        auto rub = RubOf(c.alts);
        EXPECT_EQ(rub->GetChosenAltIndex(), c.chosen);
        CReportAlt* current = rub->GetCurrentAlt();
        // Index 0 is returned for an empty list too, so only the null alternative tells "nothing
        // to choose" from "the first one".
        if (c.alts.empty()) {
            EXPECT_EQ(current, nullptr);
        } else {
            ASSERT_NE(current, nullptr);
            EXPECT_EQ(current->GetName(), c.alts[static_cast<size_t>(c.chosen)].name);
        }
    }
}

TEST_F(ChosenAltTest, TheFirstAskFixesTheChoiceAndRecordsIt) {
    SmallParent(0);
    auto rub = RubOf({{"Stort", "STORT", 0, 0}, {"Litet", "LITET", 0, 0}});
    rub->SetDataMark();
    rub->Mark();
    CReportAlt* first = rub->GetCurrentAlt();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "Litet");
    // Merely asking counts as a change on a tracked heading, because the choice becomes part of
    // the document. Code that only wants to read must expect the data flag to be set.
    EXPECT_EQ(DataModified(), 1);
    EXPECT_TRUE(rub->IsChanged());
    EXPECT_TRUE(first->IsTracked());
    // Asked again, the same alternative, though the group changed.
    group.m_bStortForetag = 1;
    // The index is worked out anew at each ask: as a large company the group now accepts STORT at
    // 0, where LITET at 1 won before. The current alternative stays the "Litet" already made, so
    // the two can disagree.
    EXPECT_EQ(rub->GetChosenAltIndex(), 0);
    EXPECT_EQ(rub->GetCurrentAlt(), first);

    // Without alternatives nothing is chosen and nothing recorded.
    ClearModifiedFlags();
    CReportRub empty("Tom");
    empty.SetDataMark();
    empty.SetTracked();
    EXPECT_EQ(empty.GetCurrentAlt(), nullptr);
    EXPECT_EQ(DataModified(), 0);
    EXPECT_FALSE(empty.IsChanged());
}

// A heading takes the rules of its own report's group: a second report,
// of a group under K3 beside the open group that is not, chooses and finds
// its K3 alternatives, whatever the open group keeps.
TEST_F(ChosenAltTest, TheRulesAreThoseOfTheHeadingsOwnReportsGroup) {
    SmallParent(0);
    CSamtrakData k3Group;
    // The test proves something only if the new group has not itself become the open one;
    // otherwise both headings would follow the same rules.
    ASSERT_NE(&k3Group, GetSamtrakData());
    SmallParentOf(k3Group, 3);
    CReportOwner k3Report;
    k3Report.group = &k3Group;
    const std::vector<AltSpec> alts = {{"A", "-", 0, 0}, {"K3", "KTRE", 0, 1}, {"L", "KTRE", 0, 0}};
    auto open = RubOf(alts);
    auto other = RubOf(alts);
    // RubOf has already bound the heading to the tests' report, and this binding replaces it. The
    // second report and its group are declared before the headings and so outlive them.
    other->Bind(&k3Report);
    EXPECT_EQ(open->GetChosenAltIndex(), 0);
    EXPECT_EQ(other->GetChosenAltIndex(), 1);
    // Lookup by name goes by the regime, which is separate from the K3-only mark that the default
    // choice reads. Without this line "L" would not be found under K3.
    other->GetAlt(2)->SetRegime(CReportAlt::kRegimeK3);
    EXPECT_EQ(other->FindAltByName("L"), other->GetAlt(2));
    EXPECT_EQ(other->FindAltByName("A"), nullptr);
    EXPECT_EQ(open->FindAltByName("A"), open->GetAlt(0));
    // A heading of no report has no group: nothing is offered by default.
    CReportRub loose("Lös");
    for (const AltSpec& spec : alts) loose.AddAlt(AltOf(spec));
    loose.Bind(nullptr);
    // The open group turns to K3 to show the contrast: the bound heading's index moves from 0 to
    // 1, while the one without a report stays at the fallback 0 and does not borrow the open
    // group's rules.
    SmallParent(3);
    EXPECT_EQ(loose.GetChosenAltIndex(), 0);
    EXPECT_EQ(open->GetChosenAltIndex(), 1);
}

// Two alternatives share the name "Kort". Outside K3 the first match, index 0, is returned; under
// K3 those without the K3 regime are skipped, so index 2 is found and "Lång" is not found at all.
// Selection by name follows the same rule, as the K3 check on the current alternative shows.
TEST_F(ChosenAltTest, FindByNameUnderK3TakesOnlyK3Alternatives) {
    auto rub = RubOf({{"Kort", "-", 0, 0}, {"Lång", "-", 0, 0}, {"Kort", "-", 0, 0}});
    rub->GetAlt(2)->SetRegime(CReportAlt::kRegimeK3);
    SmallParent(0);
    EXPECT_EQ(rub->FindAltByName("Kort"), rub->GetAlt(0));
    EXPECT_EQ(rub->FindAltByName("kort"), nullptr);
    SmallParent(3);
    EXPECT_EQ(rub->FindAltByName("Kort"), rub->GetAlt(2));
    EXPECT_EQ(rub->FindAltByName("Lång"), nullptr);
    EXPECT_EQ(rub->SelectAltByName("Kort"), 1);
    EXPECT_TRUE(rub->PeekCurrentAlt()->IsK3Alt());
}

}  // namespace
