// The closing check's findings on the tables' group: one mutation of the
// group per case and the findings it gives, in list order with their
// chains; the run order under the four headings; the note checks against a
// fake annual report; the base accounts in two rows; the findings text and
// the template editor's questions.
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <string>
#include <vector>

#include "model/AccountTestSupport.h"
#include "TempFolder.h"
#include "foundation/format/StrUtil.h"
#include "foundation/FixedClock.h"
#include "printroad/PrintTestSupport.h"
#include "model/documents/DocHant.h"
#include "model/documents/VerifLista.h"
#include "model/documents/VerifPost.h"
#include "model/documents/VerifRad.h"
#include "setup/BrRrMall.h"
#include "setup/editor/BrRrEditorRules.h"
#include "setup/editor/BrRrTemplateCheck.h"
#include "tables/closingcheck/Check.h"
#include "tables/closingcheck/CheckListPrint.h"
#include "annualreport/values/CheckReport.h"
#include "tables/closingcheck/ClosingCheckFixture.h"
#include "tables/closingcheck/ClosingCheckRun.h"

namespace {

using namespace tablestest;
using namespace closingchecktest;

// Headings have to be checked with the list's own run, since Run() flattens them away. With the
// report closed the notes add no finding, yet the fourth heading still comes. A heading carries
// code -1 and group key -1, and only its kind and message tell it from the others.
TEST_F(ClosingCheckTest, AGroupWithoutFaultsGivesTheFourHeadingsOnly) {
    report.open = false;
    RunAllClosingChecks(owner.List());
    EXPECT_TRUE(owner.List().HasOnlyHeaders());
    const std::vector<Finding> expected = {{-1, 1, -1, "Tablå", ""},
                                           {-1, 1, -1, "Verifikationer", ""},
                                           {-1, 1, -1, "Balans- och resultaträkningen", ""},
                                           {-1, 2, -1, "Årsredovisningen", ""}};
    EXPECT_EQ(Flatten(owner.List(), true), expected);
    // Headings put nothing into the findings text, so a faultless group gives an empty string, and
    // a list without items also counts as holding only headers.
    EXPECT_EQ(GetFindingsText(owner.List()), "");
    CCheckList empty;
    EXPECT_TRUE(empty.HasOnlyHeaders());
}

// One fault put into a fresh group and the findings expected from it. The function takes the base
// fixture, but the cases cast it to ClosingCheckMutationTest; that cast holds only because
// GivesItsFindings passes its own object.
struct MutationCase {
    const char* name;
    std::function<void(ClosingCheckTest&, CSamtrakData&)> mutate;
    std::vector<Finding> expected;
};

// The lambdas of kMutations stand outside the fixture and cannot reach its protected members, so
// the using declarations and CompanyOf open them up. The parameter is an index into kMutations,
// not the case itself.
class ClosingCheckMutationTest : public ClosingCheckTest, public ::testing::WithParamInterface<int> {
public:
    using ClosingCheckTest::Append;
    using ClosingCheckTest::FindRow;
    using ClosingCheckTest::SetTotals;
    using ClosingCheckTest::Tree;
    CBolag& CompanyOf(int id) { return Company(id); }
};

// Adds an account that ends up on no row of the table. The mapping is made on the account AddKonto
// returns, not on the local one. A failed ASSERT leaves only this helper, and the mutation that
// called it goes on.
void AddAccount(CBolag& company, int number, const char* name, int baskonto, const char* balance,
                const char* previous) {
    CKonto konto(number);
    konto.SetNamn(name);
    konto.SetSaldo(accounttest::StoredAmount(balance));
    konto.SetFgSaldo(accounttest::StoredAmount(previous));
    CKonto* added = company.m_KontoHanterare.AddKonto(konto);
    ASSERT_NE(added, nullptr);
    ASSERT_TRUE(company.m_KontoHanterare.SetKoppling(*added, baskonto));
    // Set last, so that the account stands on no row whatever the mapping before it did.
    added->m_nRadIndex = -1;
}

// Expected findings stand in list order with chained ones straight after their first, and without
// headings, as Run() returns them. An empty list means that the mutation must give no finding.
const MutationCase kMutations[] = {
    {"tax rate other than the normal one",
     [](ClosingCheckTest& t, CSamtrakData& g) {
         // The stored form has a decimal point, while the finding prints the rate with a comma:
         // "26.3" becomes 26,3%.
         CNum2 rate;
         rate.ParseStored("26.3");
         static_cast<ClosingCheckMutationTest&>(t).CompanyOf(kDotter60).SetSkattesats(rate);
     },
     {{15, 2, 20, "\tKontrollera bolagsskatten", "Inmatad bolagsskatt för 'Dotter 60 AB' är 26,3% istället för normala 22%"}}},
    {"tax rate stored as the normal one",
     [](ClosingCheckTest& t, CSamtrakData& g) {
         // Writes the member directly, past SetSkattesats, so that a rate is stored but equals the
         // normal 22. The check must judge the value and not merely whether a rate is present.
         static_cast<ClosingCheckMutationTest&>(t).CompanyOf(kDotter60).m_Skattesats.ParseStored("22");
     },
     {}},
    {"accounts on no row",
     [](ClosingCheckTest& t, CSamtrakData& g) {
         // Code 14 needs a balance in either year: 1234 has 100 this year and 1236 has -5 the year
         // before, while 1235 with 0 and an empty amount gives nothing. Account 9990 has a base
         // account that leads to no row, which is code 3 even with both balances 0.
         CBolag& dotter = static_cast<ClosingCheckMutationTest&>(t).CompanyOf(kDotter);
         AddAccount(dotter, 1234, "Utan baskonto", -1, "100", "0");
         AddAccount(dotter, 1235, "Nollkonto", -1, "0", "");
         AddAccount(dotter, 1236, "Bara fg år", -1, "", "-5");
         AddAccount(dotter, 9990, "Udda baskonto", 9990, "0", "0");
     },
     {{14, 1, 19, "\tKonto med saldo som inte är kopplat till något baskonto", "1234 Utan baskonto.     Företag: Dotter AB"},
      {14, 1, 19, "\tKonto med saldo som inte är kopplat till något baskonto", "1236 Bara fg år.     Företag: Dotter AB"},
      {3, 1, 8, "\tKonto som inte kopplats till någon tablårrad ", "9990 Udda baskonto.     Företag: Dotter AB"}}},
    {"accounts on no row with the mapping option set",
     [](ClosingCheckTest& t, CSamtrakData& g) {
         // The same account 9990 as in the case before, where it gave code 3. Here the option on
         // the company's accounts silences that finding.
         CBolag& dotter = static_cast<ClosingCheckMutationTest&>(t).CompanyOf(kDotter);
         AddAccount(dotter, 9990, "Udda baskonto", 9990, "0", "0");
         dotter.m_KontoHanterare.m_bKopplingsOption = true;
     },
     {}},
    {"columns that do not balance",
     [](ClosingCheckTest& t, CSamtrakData& g) {
         // The difference is assets less liabilities with their signs: 150.25 - (-2050) = 2200.25,
         // printed as 2 200,25, and 1000 - 999 = 1 for the parent's previous year. The company's
         // column comes before the group's in the list.
         auto& m = static_cast<ClosingCheckMutationTest&>(t);
         m.SetTotals(m.CompanyOf(kDotter60).m_Kolumner.m_Justering, "150.25", "-2050");
         m.SetTotals(g.m_KolumnHanterare.m_FgModer, "1000", "999");
     },
     {{6, 1, 9, "\tKolumn balanserar ej", "Justering för samtraktablå Diff:2 200,25     Företag: Dotter 60 AB"},
      {5, 1, 9, "\tKolumn balanserar ej", "Föregående års/periods Diff:1     Företag: Moder"}}},
    {"a voucher that does not balance",
     [](ClosingCheckTest& t, CSamtrakData& g) {
         // This first document serves as the worksheet. Its text opens the expected detail, while
         // the voucher's own text "Obalans" does not appear there.
         auto sheet = std::make_unique<CVerifPost>();
         sheet->m_strText = "Arbetsblad";
         CDocTempl* owner = g.m_DocHant.Add(std::move(sheet));
         auto post = std::make_unique<CVerifPost>();
         post->m_strText = "Obalans";
         // The link goes by id, read from the document that Add returned, so the worksheet has to
         // be added before its voucher.
         post->m_nWorksheetID = owner->m_nID;
         CVerifRad& rad = post->AddRad();
         // Debit 100 less credit 90 gives the 10 kr of the expected detail.
         rad.m_Debet.ParseStored("100");
         rad.m_Kredit.ParseStored("90");
         (void)g.m_DocHant.Add(std::move(post));
         // Out of balance by 5, but it names a worksheet id that this case gives to no document.
         // No finding is expected for it, so the expected list has one entry only.
         auto orphan = std::make_unique<CVerifPost>();
         orphan->m_nWorksheetID = 999;
         orphan->AddRad().m_Debet.ParseStored("5");
         (void)g.m_DocHant.Add(std::move(orphan));
     },
     {{12, 1, 7, "\tTransaktionen balanserar inte", "Arbetsblad Transaktionen balanserar inte (differens 10 kr)."}}},
    {"template faults of both sides",
     [](ClosingCheckTest& t, CSamtrakData& g) {
         // Three faults in one run show the order of the codes 9, 10 and 11. The end row is taken
         // off first and put back after the new rows, so that it remains the last row of the
         // template.
         auto& m = static_cast<ClosingCheckMutationTest&>(t);
         CBrRrTreeNodePtrList& groupRr = m.Tree(true, false);
         // Dubbel: a second row with EKB4 and a row id with a row under it.
         std::unique_ptr<CNodeInfo> end = groupRr.DetachNode(groupRr.Last());
         // Row ids in one row are separated by a TAB. EKB4 already stands in the group's balance
         // sheet template, so this row in the income statement template makes it a duplicate: the
         // two templates of a side are checked together. Tags 250 and 251 keep clear of this
         // template's own 200 and 201.
         ClosingCheckMutationTest::Append(groupRr, kBrRrRubrik, 1, "Dubbel", "X1\tEKB4", 250);
         // Level 2 puts this row under "Dubbel" at level 1, which then has both row ids and a row
         // below it: code 11.
         ClosingCheckMutationTest::Append(groupRr, kBrRrRubrik, 2, "Under", "", 251);
         (void)groupRr.AddTail(std::move(end));
         // The parent's KS9 gone.
         m.FindRow(m.Tree(false, true), "KS9")->m_strRadId = "";
     },
     {{9, 1, 11, "\tRad-id förekommer på mer än en rad i samtrakens Balans-/Resultaträkningsmall", "EKB4 Dubbel"},
      {10, 1, 14, "\tRadid med saldon som saknas i moderbolagets Balans-/Resultaträkningsmall", "KS9 Övriga skulder"},
      {11, 1, 15, "\tRader som både har RadId och andra rader under sig", "Dubbel i samtraken"}}},
};

// The report is closed so that the fourth heading brings no note findings into the comparison. The
// trace gives the case's name, because the test's own name holds only the index.
TEST_P(ClosingCheckMutationTest, GivesItsFindings) {
    const MutationCase& c = kMutations[GetParam()];
    SCOPED_TRACE(c.name);
    report.open = false;
    c.mutate(*this, *group);
    EXPECT_EQ(Run(), c.expected);
}

// The end of the range is exclusive and taken from the array, so a case added to kMutations is run
// without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, ClosingCheckMutationTest,
                         ::testing::Range(0, static_cast<int>(std::size(kMutations))));

// Each of the eight columns is put out of balance by 1 - 0 = 1, but seven findings are expected:
// no title stands for m_SaldoEftFordOR. The codes differ by column, 7 for the closing balance in
// the company's currency, 6 for the two adjusting columns and 4 for the rest.
TEST_F(ClosingCheckTest, ColumnsOfAForeignSubsidiaryWithMinorityInTheirOrder) {
    report.open = false;
    CBolag& euro = Company(kEuro);
    euro.m_bMinoritetFTab = true;
    CBolagKolumnHanterare& c = euro.m_Kolumner;
    SetTotals(c.m_SaldoBokslut, "1", "0");
    SetTotals(c.m_SaldoSEK, "1", "0");
    SetTotals(c.m_Justering, "1", "0");
    SetTotals(c.m_FordOR, "1", "0");
    SetTotals(c.m_SaldoEftFordOR, "1", "0");
    SetTotals(c.m_AvgMin, "1", "0");
    SetTotals(c.m_OmrDiff, "1", "0");
    SetTotals(c.m_SaldoTillTabla, "1", "0");
    std::vector<std::string> titles;
    std::vector<int> codes;
    for (const Finding& f : Run()) {
        // Keeps the column's title only, cutting off the amount and the company. Without " Diff:"
        // in the detail, find gives npos and the whole text stays, which then fails the comparison
        // below.
        titles.push_back(f.detail.substr(0, f.detail.find(" Diff:")));
        codes.push_back(f.code);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Saldo bokslut i EUR", "Saldo i kr", "Justering för samtraktablå",
                                                "Förd OR", "Avg. min.", "Omr diff mm", "Saldo till tablå"}));
    EXPECT_EQ(codes, (std::vector<int>{7, 4, 6, 6, 4, 4, 4}));
}

// The report stays open here, unlike in the mutation cases, so that the note check also adds its
// finding under the last heading.
TEST_F(ClosingCheckTest, RunOrderAndChainsUnderTheHeadings) {
    CNum2 rate;
    rate.ParseStored("30");
    Company(kDotter).SetSkattesats(rate);
    Company(kEuro).SetSkattesats(rate);
    SetTotals(Company(kDotter).m_Kolumner.m_SaldoTillTabla, "10", "0");
    FindRow(Tree(true, true), "KS9")->m_strRadId = "";
    // The templates' ids start at 100, so the reference 77 meets no row and the note gives code 8.
    report.notes = {{"S9", "Not utan rad", "77"}};
    RunAllClosingChecks(owner.List());
    std::vector<std::pair<int, int>> order;  // code, depth in its chain
    // Items() holds only the first finding of each chain; the others hang on m_pNext. Depth 0 is
    // therefore an item of the list and depth 1 the first finding chained to it.
    for (const CCheck* item : owner.List().Items()) {
        int depth = 0;
        for (const CCheck* f = item; f; f = f->m_pNext.get()) order.emplace_back(f->m_nCode, depth++);
    }
    // The second tax finding stands chained under the first, before the
    // column finding made after it.
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{
                         {-1, 0}, {15, 0}, {15, 1}, {4, 0}, {-1, 0}, {-1, 0}, {10, 0}, {-1, 0}, {8, 0}}));
    EXPECT_FALSE(owner.List().HasOnlyHeaders());
}

// Add looks past the heading in between for an earlier finding that belongs with the new one. Both
// findings have the message "\tm" and group key 18, so b hangs on a, and the list counts three
// items: A, a and B.
TEST_F(ClosingCheckTest, ALaterFindingOfAKeyIsChainedBeforeLaterHeadings) {
    CCheckList list;
    CCheckOwner keep;
    CHeaderCheck* first = new CHeaderCheck(1, "A");
    keep.List().Add(first);
    auto* a = new CTablaCheck("\tm", "a", 1, 18);
    keep.List().Add(a);
    keep.List().Add(new CHeaderCheck(1, "B"));
    auto* b = new CTablaCheck("\tm", "b", 1, 18);
    keep.List().Add(b);
    ASSERT_EQ(keep.List().GetCount(), 3);
    EXPECT_EQ(a->m_pNext.get(), b);
    EXPECT_EQ(keep.List().Items()[2]->GetMessage(), "B");
}

// Notes --------------------------------------------------------------------------------

class ClosingCheckNoteTest : public ClosingCheckTest {
protected:
    // The base SetUp must run first, since it builds the templates in which FindRow looks up the
    // two rows.
    void SetUp() override {
        ClosingCheckTest::SetUp();
        // Balances of the group's rows EKB4 and KS9 as the templates see
        // them.
        const CKolumnHanterare& table = group->m_KolumnHanterare;
        ekb4 = Amount(table.m_Samtrak, "EKB4");
        ks9 = Amount(table.m_Samtrak, "KS9");
        // A note refers to rows by their unique ids as decimal text, not by row code, so the ids
        // are formatted here once for the tests.
        ekb4Id = FormatString("%u", FindRow(Tree(true, true), "EKB4")->GetUnikId());
        ks9Id = FormatString("%u", FindRow(Tree(true, true), "KS9")->GetUnikId());
    }
    // m_Value holds the amount times 1,000,000, so a balance of 500 is stored as 500,000,000 and
    // the division gives whole kronor, as the notes' totals are written.
    long Amount(const CKolumnNum0& column, const char* code) {
        return static_cast<long>(column.GetAt(Row(code)).m_Value / 1000000);
    }
    // Runs the note checks alone, without headings. Clearing the owner first lets one test call
    // this several times without findings left from the call before.
    std::vector<Finding> Notes() {
        owner.Clear();
        owner.List().CheckNotesWithoutReference();
        return Flatten(owner.List());
    }

    long ekb4 = 0;
    long ks9 = 0;
    CString ekb4Id;
    CString ks9Id;
};

// The two asserts keep the agreeing case from passing on empty balances. A note that refers to
// several rows is compared with their sum, ekb4 + ks9.
TEST_F(ClosingCheckNoteTest, AgreeingNotesGiveNothingAndDifferencesGiveCodeOne) {
    ASSERT_NE(ekb4, 0);
    ASSERT_NE(ks9, 0);
    const CString refs = ekb4Id + ", " + ks9Id;
    const long sum = ekb4 + ks9;
    report.notes = {{"S1", "Not 1", refs}};
    report.groupItems = {FakeReport::Note("Not 1", refs.c_str()), FakeReport::Table(std::to_string(sum).c_str())};
    EXPECT_EQ(Notes(), std::vector<Finding>{});

    // One unit less in the note this year, two less the year before: both
    // differences (rows less note) in one finding.
    report.groupItems = {FakeReport::Note("Not 1", refs.c_str()),
                         FakeReport::Table(std::to_string(sum - 1).c_str(), "-2")};
    // This year sum - (sum - 1) = 1. The year before, the rows hold 0, so 0 - (-2) = 2. Both years
    // share one finding and so one detail.
    const std::vector<Finding> expected = {
        {1, 2, 5, "\tDet finns en differens mellan balans/resultaträkningsrad och tillhörande not",
         "'Not 1' differens (Samtrak): 1 kr.  Fg års differens : 2 kr."}};
    EXPECT_EQ(Notes(), expected);

    // Only the previous year differs.
    report.groupItems = {FakeReport::Note("Not 1", refs.c_str()), FakeReport::Table(nullptr, "3")};
    // A table without a current total is not compared for this year, although the rows have
    // balances. The previous year gives 0 - 3 = -3, and the detail takes another wording when it
    // stands alone.
    EXPECT_EQ(Notes()[0].detail, "'Not 1' fg års differens (Samtrak): -3 kr.");
}

// The difference is the row's amount as its statement prints it less the
// note's total as the note prints it, each with its sign: a row printed
// negative beside a positive note differs by their whole distance.
struct NoteSignCase {
    const char* row;     // the row's amount in the group table
    const char* note;    // the note's marked total
    const char* detail;  // the finding's detail, "" for none
};

TEST_F(ClosingCheckNoteTest, TheDifferenceIsTheRowLessTheNoteWithTheirSigns) {
    // ATM3 (equipment, an asset row printed as the table holds it).
    const int row = Row("ATM3");
    // The row number is used as an index into the column below, so a code that is not found must
    // stop the test here.
    ASSERT_GE(row, 0);
    const CString id = FormatString("%u", FindRow(Tree(true, true), "ATM3")->GetUnikId());
    report.notes = {{"S1", "Not 8", id}};
    // The blank at the end of each detail belongs to the text: the part for the previous year
    // would follow it, as in the finding that covers both years.
    const NoteSignCase cases[] = {
        // The road's report: -1 211 603 in the balance sheet, the note's
        // closing values 165 263: -1 211 603 - 165 263 = -1 376 866.
        {"-1211603", "165263", "'Not 8' differens (Samtrak): -1 376 866 kr. "},
        // Both positive, the note short: 500 - 300 = 200.
        {"500", "300", "'Not 8' differens (Samtrak): 200 kr. "},
        // Both positive, the note over: 300 - 500 = -200.
        {"300", "500", "'Not 8' differens (Samtrak): -200 kr. "},
        // A positive row beside its negated figure: 400 - (-400) = 800.
        {"400", "-400", "'Not 8' differens (Samtrak): 800 kr. "},
        // Both negative and equal: no finding.
        {"-700", "-700", ""},
        // A row of 0 beside a note of 0: none; beside 5: 0 - 5 = -5.
        {"0", "0", ""},
        {"0", "5", "'Not 8' differens (Samtrak): -5 kr. "},
        // A row of 9 beside a note of 0: 9 - 0 = 9.
        {"9", "0", "'Not 8' differens (Samtrak): 9 kr. "},
    };
    for (const NoteSignCase& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " / " + c.note);
        // Each case overwrites the row's amount in the group table, so the cases do not build on
        // each other. The template row keeps its id, so the note's reference stays valid
        // throughout.
        group->m_KolumnHanterare.m_Samtrak.GetAt(row).SetFileText(c.row);
        report.groupItems = {FakeReport::Note("Not 8", id.c_str()), FakeReport::Table(c.note)};
        const std::vector<Finding> found = Notes();
        // The statement prints the row as the table holds it.
        CNum0 printed;
        // Guards the signs of the cases: had the template row turned the amount's sign, a
        // difference could come out right for the wrong reason.
        printed.Assign(FindRow(Tree(true, true), "ATM3")->m_Saldo);
        EXPECT_EQ(printed.m_Value / 1000000, std::atoll(c.row));
        // An empty detail in the case stands for no finding at all, not for a finding with an
        // empty text.
        if (*c.detail == 0) {
            EXPECT_EQ(found, std::vector<Finding>{});
        } else {
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].code, 1);
            EXPECT_EQ(found[0].detail, c.detail);
        }
    }
}

// Needs no group or report, as the text depends on the two amounts alone. Swapping them turns the
// sign: 165263 - (-1211603) = 1376866.
TEST(ClosingCheckNoteDifference, IsTheRowsLessTheNoteGrouped) {
    const struct {
        const char* rows;
        const char* note;
        const char* text;
    } cases[] = {
        {"-1211603", "165263", "-1 376 866"}, {"165263", "-1211603", "1 376 866"},
        {"1000", "1", "999"},                 {"1", "1000", "-999"},
        {"0", "0", "0"},                      {"-5", "0", "-5"},
    };
    for (const auto& c : cases) {
        CNum0 rows;
        rows.ParseStored(c.rows);
        CNum0 note;
        note.ParseStored(c.note);
        // (Grouped by no-break spaces.)
        std::string text = NoteDifferenceText(rows, note).str();
        // The cases are written with plain blanks, so the grouping character is replaced before
        // the comparison.
        std::replace(text.begin(), text.end(), '\xA0', ' ');
        EXPECT_EQ(text, c.text) << c.rows << " " << c.note;
    }
    // An invalid or empty note counts as 0.
    CNum0 rows;
    rows.ParseStored("12");
    CNum0 empty;
    empty.SetEmpty();
    EXPECT_EQ(NoteDifferenceText(rows, empty).str(), "12");
}

// The id belongs to the parent's EKB4 row, but the note stands in the group's walk. The reference
// does lead to a row, so code 8 does not apply, and with no row on the group's side the table's 5
// is not compared: code 2 is the only finding.
TEST_F(ClosingCheckNoteTest, ReferencesOnlyInTheOtherSideGiveCodeTwo) {
    const CString parentId = FormatString("%u", FindRow(Tree(false, true), "EKB4")->GetUnikId());
    report.notes = {{"S1", "Not 2", parentId}};
    report.groupItems = {FakeReport::Note("Not 2", parentId.c_str()), FakeReport::Table("5")};
    const std::vector<Finding> expected = {
        {2, 2, 17, "\tNot saknar referens till balans-/resultaträkningen för vilken bokslutskontroll ska uföras.",
         "Not 2 skulle kopplats till samtrak."}};
    EXPECT_EQ(Notes(), expected);
}

// The table with 999 comes before the first note and is ignored. The heading after "Not 3" does
// not end that note, so the last table is still its own: ekb4 - (ekb4 + 4) = -4.
TEST_F(ClosingCheckNoteTest, ATableUnderAnotherHeadingBelongsToTheEarlierNote) {
    const CString refs = ekb4Id;
    report.notes = {{"S1", "Not 3", refs}};
    report.groupItems = {FakeReport::Table("999"), FakeReport::Note("Not 3", refs.c_str()), FakeReport::Heading(),
                         FakeReport::Table(std::to_string(ekb4 + 4).c_str())};
    const std::vector<Finding> found = Notes();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].detail, "'Not 3' differens (Samtrak): -4 kr. ");
}

TEST_F(ClosingCheckNoteTest, NotesWithoutAReferenceAreCodeEightExceptTheExcludedIds) {
    // A note passes as soon as a reference leads to a row. In "S80" the list ends at the empty
    // entry before the comma, so the valid id after it is not read and the note counts as having
    // no reference.
    report.notes = {{"s3085", "Undantagen", ""},     // excluded in any case
                    {"S77", "Tom", ""},              // no reference
                    {"S78", "Okänd", "99999, 1"},    // no such row
                    {"S79", "Moderns", ks9Id},       // a row of the group
                    {"S80", "Tom först", ", " + ks9Id}};  // an empty entry ends the list
    const std::vector<Finding> expected = {
        {8, 2, 3, "\tNot saknar referens till balans-/resultaträkningen", "Tom"},
        {8, 2, 3, "\tNot saknar referens till balans-/resultaträkningen", "Okänd"},
        {8, 2, 3, "\tNot saknar referens till balans-/resultaträkningen", "Tom först"}};
    EXPECT_EQ(Notes(), expected);
    // The excluded note's tables are still compared.
    report.notes = {{"S3085", "Undantagen", ekb4Id}};
    // Exclusion covers code 8 only: with a reference and a total that differs from the row, the
    // same id still gives its one finding.
    report.groupItems = {FakeReport::Note("Undantagen", ekb4Id.c_str()), FakeReport::Table("1")};
    ASSERT_EQ(Notes().size(), 1u);
}

// The note would give code 8 in an open report. A closed report and no report source at all must
// both be taken as nothing to check. The source is set again at the end, so that the fixture is
// left as SetUp made it.
TEST_F(ClosingCheckNoteTest, NoOpenReportAddsNothing) {
    report.notes = {{"S77", "Tom", ""}};
    report.open = false;
    EXPECT_TRUE(Notes().empty());
    (void)SetCheckReportSource(nullptr);
    EXPECT_TRUE(Notes().empty());
    (void)SetCheckReportSource(&report);
}

// Base accounts in two rows -------------------------------------------------------------------

class BaskontoInTwoRowsTest : public ClosingCheckTest {
protected:
    // Only the three rows given hold intervals.
    std::vector<Finding> With(const char* a, const char* b, const char* c) {
        // Intervals left in other rows would add clashes of their own, so all are emptied first,
        // which also clears those of an earlier call. The findings returned hold copies of the
        // texts and outlive the local owner.
        CKolumnHanterare& table = group->m_KolumnHanterare;
        for (int row = 0; row < table.GetRowCount(); ++row) table.m_Info.GetAt(row).m_strIntervall.Empty();
        table.m_Info.GetAt(Row("EKB4")).m_strIntervall = a;
        table.m_Info.GetAt(Row("KS8")).m_strIntervall = b;
        table.m_Info.GetAt(Row("KS9")).m_strIntervall = c;
        CCheckOwner own;
        CheckBaskontoInTwoRows(own.List());
        return Flatten(own.List());
    }
    // Code, kind, group key and message are the same for every clash, so the tests give only the
    // detail.
    static Finding Found(const char* detail) {
        return {13, 1, 18, "\tBaskonto förekommer i definitionen av mer än en rad i tablån", detail};
    }
};

// In the first case 1500..1600 also lies inside 1000..2000, but its neighbour in the sorted order
// is 1100..1200, so that clash is not reported. Ends are inclusive: 2000 clashes with 1000..2000,
// while 1000..1999 beside 2000..2999 does not. The detail opens with the later interval.
TEST_F(BaskontoInTwoRowsTest, OnlyNeighboursInTheSortedOrderAreCompared) {
    EXPECT_EQ(With("1000..2000", "1100..1200", "1500..1600"),
              std::vector<Finding>{Found("1100-1200Baskontot ingår i definitionen för raderna 'Aktiekapital' och "
                                         "'Skatteskulder'")});
    EXPECT_EQ(With("1000..2000", "2000", ""),
              std::vector<Finding>{Found("2000Baskontot ingår i definitionen för raderna 'Aktiekapital' och "
                                         "'Skatteskulder'")});
    EXPECT_EQ(With("1000..1999", "2000..2999", "3000"), std::vector<Finding>{});
}

// Entries are told apart by their length: four characters are one account, and an interval needs
// its two dots. In the first case the 1050 after the short entry is never read, so it cannot clash
// with the 1050 of the next row.
TEST_F(BaskontoInTwoRowsTest, ShortEntriesEndTheRowAndLongOnesAreRead) {
    // "1010-1079" has 9 characters: the row's list ends there.
    EXPECT_EQ(With("1010-1079,1050", "1050", ""), std::vector<Finding>{});
    // Blanks around the two dots: 12 characters, read as 1010 to 1079.
    EXPECT_EQ(With("1010 .. 1079", "1050", ""),
              std::vector<Finding>{Found("1050Baskontot ingår i definitionen för raderna 'Aktiekapital' och "
                                         "'Skatteskulder'")});
    // Rows of one row are never compared with themselves.
    EXPECT_EQ(With("1000..1100, 1050", "", ""), std::vector<Finding>{});
}

// The findings text and the template editor ------------------------------------------------

TEST_F(ClosingCheckTest, FindingsTextHoldsTenDetailsAndThenDots) {
    CCheckOwner own;
    own.List().Add(new CHeaderCheck(1, "Tablå"));
    // Twelve findings with one message and key form one chain. The text gives the message once,
    // then the details D1 to D10 and dots for the remaining two. A TAB inside a detail becomes a
    // blank.
    for (int i = 1; i <= 12; ++i)
        own.List().Add(new CTablaCheck("\tBaskonto", FormatString("D%d\tx", i), 59787, 18));
    own.List().Add(new CBrRrCheck(9, "\tRad-id", "A", 59764, 11, true));
    own.List().Add(new CBrRrCheck(9, "\tRad-id", "B", 59764, 11, true));
    // An empty detail ends the listing of its chain, so the "C" added after it does not appear in
    // the text.
    own.List().Add(new CBrRrCheck(9, "\tRad-id", "", 59764, 11, true));
    own.List().Add(new CBrRrCheck(9, "\tRad-id", "C", 59764, 11, true));
    EXPECT_EQ(GetFindingsText(own.List()),
              "Baskonto\r\nD1 x\r\nD2 x\r\nD3 x\r\nD4 x\r\nD5 x\r\nD6 x\r\nD7 x\r\nD8 x\r\nD9 x\r\nD10 x\r\n..."
              "\tRad-id\r\nA\r\nB");
}

// KS8 is taken out of the parent's template too, but the question is put for the group, so only
// KS9 may be reported. The numbering is added by TemplateCheckText when it joins the findings.
TEST_F(ClosingCheckTest, TheTemplateEditorGetsTheNumberedFindingsOfItsSide) {
    InstallTemplateCheck();
    FindRow(Tree(true, true), "KS9")->m_strRadId = "";
    FindRow(Tree(false, true), "KS8")->m_strRadId = "";
    const std::vector<CString> findings = GetBrRrTemplateCheck().CollectTemplateFindings(true);
    EXPECT_EQ(TemplateCheckText(findings),
              "1. Radid med saldon som saknas i samtrakens Balans-/Resultaträkningsmall\r\nKS9 Övriga skulder");
    // The duplicate question: only clashes with the edited row's new ids,
    // the edited row itself left out.
    CBrRrMallNodeInfo* ks8 = FindRow(Tree(true, true), "KS8");
    // The row's new ids are passed as text joined by a TAB, before they are stored. KS8 is found
    // only in the edited row itself, which its unique id leaves out, so EKB4 is the one clash.
    const std::vector<BrRrRadIdFinding> clashes =
        GetBrRrTemplateCheck().FindDuplicateRadIds(true, "KS8\tEKB4", ks8->GetUnikId());
    ASSERT_EQ(clashes.size(), 1u);
    EXPECT_EQ(clashes[0].reference, "EKB4\tAktiekapital");
    EXPECT_EQ(clashes[0].unikId, FindRow(Tree(true, true), "EKB4")->GetUnikId());
    // The installed check is reached through a free function and would stay in force for later
    // tests. Once it is uninstalled, the same question gives no findings.
    UninstallTemplateCheck();
    EXPECT_TRUE(GetBrRrTemplateCheck().CollectTemplateFindings(true).empty());
}

// Going to the place of a finding --------------------------------------------------------

TEST_F(ClosingCheckTest, GoToOpensThePlaceOfEachKind) {
    std::vector<std::string> calls;
    CheckNavigation& to = ClosingCheckNavigation();
    // A copy, while "to" refers to the shared navigation. The callbacks set below capture the
    // local "calls" by reference, so the saved ones must be back in place before this test
    // returns.
    const CheckNavigation saved = to;
    to.openCompanyTable = [&](int id, int row, bool settings) {
        calls.push_back(FormatString("table %d %d %d", id, row, settings ? 1 : 0).c_str());
    };
    to.editKoppling = [&](int id) { calls.push_back(FormatString("koppling %d", id).c_str()); };
    to.editPreviousYearValues = [&](bool g) { calls.push_back(g ? "fg samtrak" : "fg moder"); };
    to.editTemplate = [&](bool g) { calls.push_back(g ? "mall samtrak" : "mall moder"); };
    to.openVerif = [&](int id) { calls.push_back(FormatString("verif %d", id).c_str()); };
    to.openAnnualReport = [&](const CString& note) { calls.push_back(("not " + note).c_str()); };
    CCheckOwner own;
    // Ten findings and ten calls, but not one each: code 14 opens the table and then the mapping,
    // while the heading opens nothing. Code 5 goes to the previous year's values instead of a
    // table, and the tax finding opens its company's table with the settings flag set.
    for (CCheck* c : std::initializer_list<CCheck*>{
             new COKopplatCheck(3, "", "", 0, 8, 2), new COKopplatCheck(14, "", "", 0, 19, 3),
             new CBalansCheck(4, "", "", 0, 9, 4, false), new CBalansCheck(5, "", "", 0, 9, -1, false),
             new CBolagsskattCheck("", "", 0, 20, 5), new CVerifCheck("", "", 0, 7, 12),
             new CNotCheck(1, "", "", 0, 5, "Not 1"), new CBrRrCheck(9, "", "", 0, 11, true), new CTablaCheck("", "", 0, 18),
             new CHeaderCheck(1, "Tablå")}) {
        // The list takes over the object here. The plain pointer stays usable for GoTo, as the
        // owner lives until the end of the test.
        own.List().Add(c);
        c->GoTo();
    }
    to = saved;
    EXPECT_EQ(calls, (std::vector<std::string>{"table 2 -1 0", "table 3 -1 0", "koppling 3", "table 4 -1 0",
                                               "fg moder", "table 5 -1 1", "verif 12", "not Not 1", "mall samtrak",
                                               "table -1 -1 0"}));
}

// The printout: the group's page header with the column line, a heading in
// large bold type, a finding's kind and message in bold, its details and
// its chain's, the part after a detail's TAB wrapped in the text column.
TEST_F(ClosingCheckTest, ThePrintout) {
    // The clock has to stay in scope until the page is printed, because the date would otherwise
    // change the dump from day to day. The device's fixed metrics do the same for line breaks and
    // positions.
    const FixedClock clock(printtest::kClockAtDateLine);
    ResetPrintEngine();
    FixedMetricsDevice dc;
    CLinePrint lp;
    lp.Begin(dc);
    CCheckOwner own;
    own.List().Add(new CHeaderCheck(1, "Tablå"));
    own.List().Add(new CBolagsskattCheck("\tKontrollera bolagsskatten", "Inmatad bolagsskatt för 'Dotter 60 AB' är 26,3%",
                                         59835, 20, 3));
    // The TAB in the detail splits it into two parts, which the printout sets apart. The next
    // finding has the same code, message and key 9, so it is printed as part of this one's chain.
    own.List().Add(new CBalansCheck(4, "\tKolumn balanserar ej", "Saldo i kr Diff:10\tFöretag: Dotter AB", 59782, 9, 2,
                                    false));
    own.List().Add(new CBalansCheck(4, "\tKolumn balanserar ej", "Avg. min. Diff:4", 59782, 9, 3, false));
    own.List().Add(new CHeaderCheck(2, "Årsredovisningen"));
    CCheckListPrint print(own.List());
    print.SetLinePrint(&lp);
    CPCHeader header;
    header.m_linePrint = &lp;
    header.m_headerObject = &print;
    lp.SetHeaderTemplate(header);
    print.Print(0);
    const std::string dump = printtest::DumpPage(lp, 0);
    // Written before the comparison, so that after a failure the new dump lies in the build folder
    // to be compared with the expected file.
    TempFolder::WriteText(std::string(SAMTRAK_TEST_BINARY_DIR) + "/Bokslutskontroll.txt", dump);
    EXPECT_EQ(dump, TempFolder::ReadText(std::string(SAMTRAK_TEST_DATA_DIR) + "/closingcheck/Bokslutskontroll.txt"));
}

}  // namespace
