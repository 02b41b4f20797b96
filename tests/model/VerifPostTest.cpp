// Group vouchers: the balance test, the amounts a row derives, the booking
// into the elimination columns, the records of older versions, the grid
// and the row codes of the elimination types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GroupTestSupport.h"
#include "model/columns/RadFunktioner.h"
#include "model/documents/VerifLista.h"

namespace {

using namespace modeltest;

// Gives the tests a group with parent company 1 and subsidiary 2, the rows of the test table and
// the unit KSEK, which the balance message quotes. The companies' order is also the order in which
// the choice list names them.
class VerifPostTest : public GroupTest {
protected:
    void SetUp() override {
        GroupTest::SetUp();
        AddTestCompany(group, 1, CBolag::kModer, "Moder AB", "SEK");
        AddTestCompany(group, 2, CBolag::kDotter, "Dotter AB", "SEK");
        AddTableRows(group.m_KolumnHanterare);
        group.SetEnhetFromText("KSEK");
    }

    // Adds a row from amounts in stored form, where "" leaves an amount empty. The period's
    // amounts come before the opening ones, and the returned reference lets the caller set the
    // company as well.
    static CVerifRad& Row(CVerifPost& post, const char* code, const char* debit, const char* credit,
                          const char* ibDebit = "", const char* ibCredit = "") {
        CVerifRad& row = post.AddRad();
        row.m_strRadID = code;
        row.m_Debet.ParseStored(debit);
        row.m_Kredit.ParseStored(credit);
        row.m_IBDebet.ParseStored(ibDebit);
        row.m_IBKredit.ParseStored(ibCredit);
        return row;
    }
    // Reads the bytes as a file of the given version, so one loader can be tested against old
    // layouts. The result holds both what Load returned and the state of the file afterwards.
    ReadResult LoadPost(CVerifPost& post, const Bytes& bytes, int version) {
        return ReadRecord(folder, bytes, version, [&](CPCacheFile& f) {
            CRecordReader in(f);
            return post.Load(in);
        });
    }

    // A member, so it is in force during the whole test: grid texts such as "1 000" are both
    // written and parsed with these separators.
    SwedishSeparators separators;
};

// The difference is debit minus credit of the period: 1000 - 400 is 600, and the opening 5000 is
// left out. GetSumma returns whether the voucher balances and hands the difference back through
// its argument.
TEST_F(VerifPostTest, AnUnbalancedVoucherTellsItsDifference) {
    CVerifPost post;
    Row(post, "NO", "1000", "");
    Row(post, "ATM5", "", "400", "5000");  // opening amounts take no part
    CNum0 difference;
    EXPECT_FALSE(post.GetSumma(difference));
    EXPECT_FALSE(post.IsBalanced());
    EXPECT_EQ(StoredText(difference), "600");
    CString text;
    post.CheckBalans(text, difference);
    EXPECT_EQ(text, "Transaktionen balanserar inte (differens 600 KSEK).");

    // Credits the missing 600, which brings the difference to 0.
    Row(post, "LS5", "", "600");
    EXPECT_TRUE(post.IsBalanced());
    EXPECT_TRUE(CVerifPost().IsBalanced());  // no rows: 0
    // The result's side: the rows of the income statement only.
    EXPECT_EQ(StoredText(post.GetDebetSumma()), "1000");
    // The credits of 400 and 600 stand on balance-sheet rows, so they do not count here. The sum
    // is a 0 and not an empty amount.
    EXPECT_EQ(StoredText(post.GetKreditSumma()), "0");
}

// The balance is opening debit - opening credit + debit - credit, but a row of the income
// statement leaves the opening amounts out and has no closing ones. For ATM5, 100 - 0 + 50 - 200
// is -50, which goes to the closing credit as 50.
TEST_F(VerifPostTest, DerivedAmountsOfARow) {
    struct Case {
        const char* name;
        const char* code;
        const char* ibDebit;
        const char* ibCredit;
        const char* debit;
        const char* credit;
        const char* saldo;
        const char* extraDebit;
        const char* ubDebit;
        const char* ubCredit;
    };
    // An empty or unknown code is treated like a balance-sheet row. A net of 0 lands on the debit
    // side as "0" and leaves the credit empty, while an invalid opening amount makes the four
    // derived values invalid.
    const Case cases[] = {
        {"equity row", "EKB4", "100", "", "50", "", "150", "100", "150", ""},
        {"income-statement row", "NO", "100", "", "50", "", "50", "", "", ""},
        {"net below zero", "ATM5", "100", "0", "50", "200", "-50", "100", "", "50"},
        {"zero net is a closing debit", "ATM5", "", "", "70", "70", "0", "", "0", ""},
        {"empty code", "", "10", "", "", "", "10", "10", "10", ""},
        {"unknown code", "XYZ", "", "20", "", "", "-20", "", "", "20"},
        {"invalid net", "EKB4", "#", "", "1", "", "#", "#", "#", "#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVerifPost post;
        // The cases list the opening amounts first, but Row takes them last, hence the changed
        // order of the arguments.
        const CVerifRad& row = Row(post, c.code, c.debit, c.credit, c.ibDebit, c.ibCredit);
        EXPECT_EQ(StoredText(row.GetSaldo()), c.saldo);
        EXPECT_EQ(StoredText(row.GetExtraDebet()), c.extraDebit);
        EXPECT_EQ(StoredText(row.GetNettoDebet()), c.ubDebit);
        EXPECT_EQ(StoredText(row.GetNettoKredit()), c.ubCredit);
    }
}

// Row codes are compared without regard to case, so "ekb4" answers for "EKB4". Two of the rows
// have no company, which makes HasBolag(-1) true, while AffectsBolag does not count -1 as a
// company.
TEST_F(VerifPostTest, RowsAndCompanies) {
    CVerifPost post(true);
    Row(post, "NO", "10", "").m_nBolagID = 2;
    Row(post, "ekb4", "", "0");
    Row(post, "LS5", "", "");
    EXPECT_TRUE(post.HasRadID("EKB4"));
    EXPECT_FALSE(post.HasRadID(""));
    EXPECT_FALSE(post.HasRadID("KA1"));
    EXPECT_TRUE(post.HasBolag(2));
    EXPECT_TRUE(post.HasBolag(-1));
    EXPECT_FALSE(post.HasBolag(1));
    EXPECT_TRUE(post.AffectsBolag(2));
    EXPECT_FALSE(post.AffectsBolag(-1));
    EXPECT_EQ(post.GetTyp(), CDocTempl::kTypBalansVerif);
    EXPECT_EQ(CVerifPost().GetTyp(), CDocTempl::kTypEnkelVerif);

    // A code is not enough to keep a row: "ekb4" with a credit of 0 and "LS5" without amounts both
    // go, and the row with 10 stays.
    post.RemoveEmptyRows();
    ASSERT_EQ(post.GetRowCount(), 1);
    EXPECT_EQ(post.GetRad(0)->m_strRadID, "NO");

    CVerifRad& row = *post.GetRad(0);
    row.SetBolag("Moder AB");
    EXPECT_EQ(row.m_nBolagID, 1);
    row.SetBolag("SAMTRAK");
    EXPECT_EQ(row.m_nBolagID, CVerifRad::kSamtrak);
    row.SetBolag("moder ab");  // names match exactly
    // A name without a match resets the company to -1 and does not keep the one set before.
    EXPECT_EQ(row.m_nBolagID, -1);

    // Values other than the defaults, so that a field the copy constructor forgot would show up in
    // the checks below.
    post.m_strNummer = "7";
    post.m_nElimTyp = 205;
    post.m_nWorksheetID = 4;
    post.m_nID = 9;
    post.m_bSingleCompany = true;
    post.m_strText3 = "Tredje";
    const CVerifPost copy(post);
    EXPECT_EQ(copy.m_strNummer, "7");
    EXPECT_EQ(copy.m_nElimTyp, 205);
    EXPECT_EQ(copy.m_nWorksheetID, 4);
    EXPECT_EQ(copy.m_nID, 9);
    EXPECT_TRUE(copy.m_bSingleCompany);
    EXPECT_TRUE(copy.m_bBalansForm);
    EXPECT_EQ(copy.m_strText3, "Tredje");
    ASSERT_EQ(copy.GetRowCount(), 1);
    // The copy has rows of its own, so the Clear that follows on the original does not reach them.
    EXPECT_NE(copy.GetRad(0), post.GetRad(0));
    post.Clear();
    EXPECT_EQ(post.GetRowCount(), 0);
    // After Clear the elimination type and the worksheet id are -1, which means none; 0 would not
    // do, as it is a real type with a column of its own.
    EXPECT_EQ(post.m_nElimTyp, -1);
    EXPECT_EQ(post.m_nWorksheetID, -1);
    EXPECT_EQ(post.m_strText3, "");
}

// Books eight vouchers with the same rows and reads the column sums. One voucher goes to column 0,
// three to column 1 and four to column 2, so the debit of 100 on NO becomes -100, -300 and -400.
TEST_F(VerifPostTest, BookingByEliminationTypeAndSide) {
    CVerifLista& list = group.m_DocHant.GetVerifLista();
    struct Case {
        int typ;
        int column;
    };
    // Types -1 and 99 fall through to column 2, so a voucher without a known type is still booked.
    const Case cases[] = {{0, 0}, {101, 1}, {103, 1}, {208, 1}, {204, 2}, {209, 2}, {-1, 2}, {99, 2}};
    for (const Case& c : cases) {
        auto post = std::make_unique<CVerifPost>(false);
        post->m_nElimTyp = c.typ;
        Row(*post, "NO", "100", "");      // before "T": opposite sign
        Row(*post, "EKB4", "", "30");     // inside the range: its own sign
        Row(*post, "MIN", "7", "");       // after "EKoS": opposite sign
        Row(*post, "OKÄND", "5", "");     // not in the table: skipped
        // The list takes over the voucher and the local pointer is null afterwards, so the rows
        // have to be added before this line.
        list.Add(std::move(post));
    }
    CKolumnHanterare& table = group.m_KolumnHanterare;
    // Called once with the full list, which adds up the vouchers for each column.
    list.BookEliminations(table.m_ForvElim, table.m_IntMellanhav, table.m_Samtrakjust);

    // Column 0: type 0; column 1: 101, 103, 208; column 2: the rest.
    EXPECT_EQ(StoredText(table.m_ForvElim.GetAt(RowOf("NO"))), "-100");
    // Three vouchers of 100 debit with the sign turned. On EKB4 the sign is kept: a credit of 30
    // is a net of -30 and is booked as -30, and the four vouchers of column 2 give -120.
    EXPECT_EQ(StoredText(table.m_IntMellanhav.GetAt(RowOf("NO"))), "-300");
    EXPECT_EQ(StoredText(table.m_Samtrakjust.GetAt(RowOf("NO"))), "-400.00");
    EXPECT_EQ(StoredText(table.m_ForvElim.GetAt(RowOf("EKB4"))), "-30");
    EXPECT_EQ(StoredText(table.m_Samtrakjust.GetAt(RowOf("EKB4"))), "-120.00");
    EXPECT_EQ(StoredText(table.m_ForvElim.GetAt(RowOf("MIN"))), "-7");
    EXPECT_EQ(StoredText(table.m_IntMellanhav.GetAt(RowOf("MIN"))), "-21");
    // Nothing booked elsewhere.
    EXPECT_TRUE(table.m_ForvElim.GetAt(RowOf("LS5")).IsEmptyState());
    // Rows that no voucher names stay empty and are not set to 0.
    EXPECT_TRUE(table.m_Samtrakjust.GetAt(RowOf("ATM5")).IsEmptyState());
    EXPECT_EQ(CVerifLista::BookingColumn(100), 1);
    EXPECT_EQ(CVerifLista::BookingColumn(207), 2);
}

// Checks the current layout byte by byte, then the layouts of versions 14, 17, 18, 19 and 29, and
// last a damaged row index. A field added to Save needs a version check in Load, or the older
// records would be read out of step.
TEST_F(VerifPostTest, RecordAndItsOlderVersions) {
    CVerifPost post(true);
    post.m_nID = 3;
    post.m_Status.m_nStatus = CStatus::kKlar;
    post.m_strNummer = "A1";
    post.m_nElimTyp = 204;
    post.m_strText = "Minoritet";
    post.m_strText2 = "Två";
    post.m_strText3 = "Tre";
    post.m_nWorksheetID = 2;
    CVerifRad& row = Row(post, "MIN", "", "50", "", "300");
    row.m_nBolagID = CVerifRad::kSamtrak;
    const Bytes bytes = WriteRecord(folder, [&](CPCacheFile& f) { post.Save(f); });
    RecordBuilder expected;
    // The current layout: id, two integers that the older records below do not have, number as
    // text, type, three texts, worksheet id, then the index of the last row. One row therefore
    // gives 0 there, and not 1.
    expected.I32(3).I32(1).I32(0).Text("A1").I32(204).Text("Minoritet").Text("Två").Text("Tre").I32(2).I32(0);
    // A row is code, debit, credit, company, opening debit and opening credit. The group itself is
    // stored as company -100.
    expected.Text("MIN").Text("").Text("50").I32(-100).Text("").Text("300");
    expected.I32(1);
    EXPECT_EQ(bytes, expected.bytes);
    CVerifPost read;
    ASSERT_TRUE(LoadPost(read, bytes, kSamtrakFileVersion).result);
    // Saving what was read must give the same bytes, which covers the fields without comparing
    // them one by one.
    EXPECT_EQ(WriteRecord(folder, [&](CPCacheFile& f) { read.Save(f); }), bytes);

    struct Case {
        int version;
        bool oldText;
        bool opening;
        bool extra;
    };
    // What differs between the versions: 14 has an extra text in front of the row code, 18 and 19
    // have the opening amounts, and 18 has two more texts after them. The loader must read past
    // the surplus texts to reach the next row.
    for (const Case c : {Case{14, true, false, false}, Case{17, false, false, false}, Case{18, false, true, true},
                         Case{19, false, true, false}}) {
        SCOPED_TRACE(c.version);
        RecordBuilder b;
        b.I32(6);                                     // document id (from 5)
        b.I32(77).I32(100).Text("Text").Text("Andra");  // the number as an integer before version 30
        b.I32(8);                                     // worksheet id (from 11)
        b.I32(1);                                     // two rows
        for (const char* code : {"NO", "EKB4"}) {
            if (c.oldText) b.Text("gammal");
            b.Text(code).Text("10").Text("").I32(1);
            if (c.opening) b.Text("100").Text("");
            if (c.extra) b.Text("1").Text("2");
        }
        // The flag for the balance form follows the rows from version 18. Without it the voucher
        // stays in the simple form it was constructed with.
        if (c.version >= 18) b.I32(1);
        CVerifPost old;
        // Set beforehand to show that Load leaves the third text alone when the record has none.
        old.m_strText3 = "Kvar";
        ASSERT_TRUE(LoadPost(old, b.bytes, c.version).result);
        EXPECT_EQ(old.m_nID, 6);
        EXPECT_EQ(old.m_strNummer, "77");
        EXPECT_EQ(old.m_nWorksheetID, 8);
        EXPECT_EQ(old.m_strText3, "Kvar");  // no third text before version 20
        ASSERT_EQ(old.GetRowCount(), 2);
        // Checks the second row on purpose: a surplus text of the first row that was not skipped
        // would shift everything after it.
        EXPECT_EQ(old.GetRad(1)->m_strRadID, "EKB4");
        EXPECT_EQ(StoredText(old.GetRad(1)->m_IBDebet), c.opening ? "100" : "");
        EXPECT_EQ(old.m_bBalansForm, c.version >= 18);
    }

    // Before version 30 the number is an integer.
    RecordBuilder b29;
    // The -1 before the final 0 is the last row index and means no rows.
    b29.I32(6).I32(12).I32(0).Text("T").Text("").Text("").I32(-1).I32(-1).I32(0);
    CVerifPost numbered;
    ASSERT_TRUE(LoadPost(numbered, b29.bytes, 29).result);
    EXPECT_EQ(numbered.m_strNummer, "12");
    EXPECT_EQ(numbered.GetRowCount(), 0);

    // A last row index the file cannot hold is damage.
    for (int last : {-2, 1000}) {
        SCOPED_TRACE(last);
        RecordBuilder bad;
        bad.I32(6).I32(0).I32(0).Text("").I32(0).Text("").Text("").Text("").I32(-1).I32(last);
        // Emptied in each pass, so that the single box counted below belongs to this record.
        messages.boxes.clear();
        CVerifPost damaged;
        const ReadResult r = LoadPost(damaged, bad.bytes, kSamtrakFileVersion);
        EXPECT_FALSE(r.result);
        EXPECT_FALSE(r.fileOK);
        EXPECT_EQ(messages.boxes.size(), 1u);
    }
}

// The same two rows are shown in both forms. The simple grid has code, debit, credit and company;
// the balance grid puts opening amounts before and closing amounts after the period's, which moves
// the company from column 3 to 7. The table of cells is checked first because the edits further
// down change the rows.
TEST_F(VerifPostTest, BothGridsAnswerAndTakeEditsAsOneTable) {
    CVerifPost simple(false);
    CVerifPost balans(true);
    for (CVerifPost* post : {&simple, &balans}) {
        CVerifRad& first = Row(*post, "EKB4", "1000", "", "100", "");
        first.m_nBolagID = 2;
        CVerifRad& second = Row(*post, "NO", "", "250", "40", "");
        second.m_nBolagID = CVerifRad::kSamtrak;
    }
    struct Case {
        const char* name;
        CVerifPost* post;
        int row;
        int col;
        const char* text;
        bool readOnly;
        int type;
        int control;
    };
    const int edit = CVerifGridData::kEditControl;
    const int combo = CVerifGridData::kComboListControl;
    // The closing debit is derived, 100 + 1000 = 1100, and therefore read-only. On the
    // income-statement row the opening 40 is stored but shown as blank and locked. Row 2 is the
    // line for a new row: it reads as empty but can be edited.
    const Case cases[] = {
        {"simple code", &simple, 0, 0, "Balanserat resultat", false, 1, combo},
        {"simple debit", &simple, 0, 1, "1 000", false, 8, edit},
        {"simple empty credit", &simple, 0, 2, "", false, 8, edit},
        {"simple company", &simple, 0, 3, "Dotter AB", false, 1, combo},
        {"simple group", &simple, 1, 3, "Samtrak", false, 1, combo},
        {"simple new-row line", &simple, 2, 1, "", false, 8, edit},
        {"opening debit", &balans, 0, 1, "100", false, 8, edit},
        {"opening on the income statement", &balans, 1, 1, "", true, 8, edit},
        {"debit", &balans, 0, 3, "1 000", false, 8, edit},
        {"closing debit", &balans, 0, 5, "1 100", true, 8, edit},
        {"closing credit", &balans, 0, 6, "", true, 8, edit},
        {"no closing on the income statement", &balans, 1, 6, "", true, 8, edit},
        {"balance company", &balans, 1, 7, "Samtrak", false, 1, combo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVerifGridData& grid = c.post->GetGridData();
        EXPECT_EQ(grid.GetCellText(c.row, c.col), c.text);
        EXPECT_EQ(grid.IsCellReadOnly(c.row, c.col), c.readOnly);
        EXPECT_EQ(grid.GetCellType(c.row, c.col), c.type);
        EXPECT_EQ(grid.GetCellControlId(c.row, c.col), c.control);
    }
    CVerifGridData& s = simple.GetGridData();
    CVerifGridData& b = balans.GetGridData();
    EXPECT_EQ(s.GetColumnCount(), 4);
    EXPECT_EQ(b.GetColumnCount(), 8);
    EXPECT_EQ(s.GetRowCount(), 2);
    EXPECT_EQ(s.GetColumnTitle(3), "Företag");
    EXPECT_EQ(b.GetColumnTitle(5), "UB Debet");
    EXPECT_EQ(b.GetColumnTitle(8), "");
    EXPECT_EQ(s.GetColumnWidthPercent(0), 30);
    EXPECT_EQ(s.GetColumnWidthPercent(2), 15);
    EXPECT_EQ(b.GetColumnWidthPercent(0), 25);
    EXPECT_EQ(b.GetColumnWidthPercent(6), 8);
    EXPECT_EQ(b.GetColumnWidthPercent(7), 18);
    EXPECT_EQ(s.GetLineSpacing(), 140);
    EXPECT_TRUE(s.HasTitleRow());
    EXPECT_TRUE(s.PrintsTitleRow());
    EXPECT_FALSE(s.UseKitColumnWidths());

    // Edits: a title becomes its row code, amounts are parsed, the
    // new-row line adds a row, the dashed line changes nothing.
    EXPECT_TRUE(s.SetCellText(1, 0, "maskiner"));
    EXPECT_EQ(simple.GetRad(1)->m_strRadID, "ATM5");
    // A title the table does not know is accepted but clears the code, so the row does not keep
    // the code of the title it replaced.
    EXPECT_TRUE(s.SetCellText(1, 0, "Ingen sådan rad"));
    EXPECT_EQ(simple.GetRad(1)->m_strRadID, "");
    // The dashed line just separates entries in the choice list. Choosing it is refused and the
    // code stays as it was.
    EXPECT_FALSE(s.SetCellText(0, 0, CVerifGridData::DashedLine()));
    EXPECT_EQ(simple.GetRad(0)->m_strRadID, "EKB4");
    EXPECT_TRUE(s.SetCellText(0, 2, "2 500"));
    EXPECT_EQ(StoredText(simple.GetRad(0)->m_Kredit), "2500");
    // Row 2 is the line after the last row, so the text creates the row that holds it.
    EXPECT_TRUE(s.SetCellText(2, 1, "5"));
    ASSERT_EQ(simple.GetRowCount(), 3);
    EXPECT_EQ(StoredText(simple.GetRad(2)->m_Debet), "5");
    EXPECT_TRUE(b.SetCellText(0, 1, "300"));
    // Recalculated from the edited opening amount: 300 + 1000 is 1300.
    EXPECT_EQ(b.GetCellText(0, 5), "1 300");
    EXPECT_FALSE(b.SetCellText(0, 5, "1"));
    // With three rows the line for a new row is row 3; row 5 lies beyond it, so nothing is added.
    EXPECT_FALSE(s.SetCellText(5, 1, "1"));

    // One company for all rows: only the first row's company can be
    // edited, and it sets every row's.
    simple.m_bSingleCompany = true;
    EXPECT_FALSE(s.IsCellReadOnly(0, 3));
    EXPECT_TRUE(s.IsCellReadOnly(1, 3));
    EXPECT_TRUE(s.SetCellText(0, 3, "Moder AB"));
    for (int i = 0; i < simple.GetRowCount(); ++i) EXPECT_EQ(simple.GetRad(i)->m_nBolagID, 1);
    // A row added on the new-row line takes over the common company, so the rule of one company
    // also holds for rows that come later.
    EXPECT_TRUE(s.SetCellText(3, 0, "Kassa"));
    EXPECT_EQ(simple.GetRad(3)->m_nBolagID, 1);
}

// The choices depend on the voucher: the type puts its suggested rows above the dashed line, with
// the full list of bookable rows still below it.
TEST_F(VerifPostTest, ChoiceLists) {
    CVerifPost post;
    CVerifGridData& grid = post.GetGridData();
    const CString bookable = group.m_KolumnHanterare.GetBookableRadTexts();
    EXPECT_EQ(grid.GetChoiceList(0, 0), bookable);
    post.m_nElimTyp = 204;
    EXPECT_EQ(grid.GetChoiceList(0, 0), "Minoritetens andel\nBalanserat resultat\nMinoritetsintresse\n" +
                                            CVerifGridData::DashedLine() + "\n" + bookable);
    EXPECT_EQ(CVerifGridData::DashedLine().GetLength(), 132);
    EXPECT_EQ(grid.GetChoiceList(0, 3), " \nSamtrak\nModer AB\nDotter AB");
    // A list of companies on the voucher narrows the choice: Dotter AB and the group itself
    // disappear, while the blank entry stays first.
    post.m_strBolagLista = "Moder AB";
    EXPECT_EQ(grid.GetChoiceList(0, 3), " \nModer AB");
    // Amount columns are typed into and have no choices.
    EXPECT_EQ(grid.GetChoiceList(0, 1), "");
}

// The suggested codes depend on the type and on the form of income statement in rrTyp. For type
// 103 that form replaces the first codes only; from "Uskatt" on the list is the same. Types 102
// and 207 give an empty text.
TEST_F(VerifPostTest, RowCodesOfTheEliminationTypes) {
    struct Case {
        int typ;
        int rrTyp;
        const char* codes;
    };
    const Case cases[] = {
        {100, 0, "NO\nKSV"},
        {100, 1, "NOI\nROFI\nROFE"},
        {103, 0, "NO\nKSV\nUskatt\nOTVL1\nOTVL3\nAvs4\nEKFR1\nATM1\nATM3\nATM5\nATF2\nOTKF3\nLS5\nKS5"},
        {103, 2,
         "NOI\nROFI\nROFE\nFin3I\nFin4I\nFin5I\nUskatt\nOTVL1\nOTVL3\nAvs4\nEKFR1\nATM1\nATM3\nATM5\nATF2\nOTKF3\nLS5\n"
         "KS5"},
        {102, 0, ""},
        {202, 1, "ATM1\nATM3\nATM5"},
        {207, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typ);
        EXPECT_EQ(WorksheetTypeRowCodes(c.typ, c.rrTyp), c.codes);
    }
    // As shown: the titles of the rows the table knows.
    group.m_nRRTyp = 0;
    // The texts take the form of income statement from the group and not from an argument, so
    // m_nRRTyp has to be set before the call.
    EXPECT_EQ(WorksheetTypeRowTexts(100), "Nettoomsättning\nKostnad sålda varor");
    // Of the fourteen codes for type 103 the test table has four rows; the others are left out
    // without a gap or an empty line.
    EXPECT_EQ(WorksheetTypeRowTexts(103), "Nettoomsättning\nKostnad sålda varor\nMaskiner\nLeverantörsskulder");
    group.m_nRRTyp = 1;
    // None of NOI, ROFI and ROFE is a row of the test table, so no titles remain.
    EXPECT_EQ(WorksheetTypeRowTexts(100), "");
}

}  // namespace
