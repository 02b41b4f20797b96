// The group columns case by case: the company sums, the elimination sum,
// the level sums, the vouchers' columns and signs, the row editing, and a
// saved group recalculated when it is opened.
#include "GroupTestSupport.h"
#include "RecalcFixture.h"
#include "model/columns/TablaRadEdit.h"
#include "model/services/TableWindows.h"

#include <utility>

namespace recalctest {
namespace {

// Checks how the group table computes its columns and how its rows are edited. A test appends rows
// to the open group's table, fills input cells or books vouchers, calls a recalculating or editing
// method and compares the cell texts it leaves. Companies are added before the rows, so that their
// column sets grow along with the table. Recorders stand in for the templates, the annual report
// matrix and the shell's windows and show which calls come and in what order. The last test sends
// a whole group through its data file.
class GroupTableComputeTest : public modeltest::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        group.m_bOpen = 1;
        modeltest::AddValuta(group, "Svenska kronor", "SEK", "1", "1", "1", "1");
    }
    CBolag& Add(int id, int roll) {
        return AddFixtureCompany(group, id, roll, ("Bolag " + std::to_string(id)).c_str(), "SEK", "100");
    }
    void AddRows(const std::vector<FixtureRow>& rows) { AddRowsTo(group.m_KolumnHanterare, rows); }
    CKolumnHanterare& table = group.m_KolumnHanterare;
};

// In the row, m_SaDf takes the subsidiary, m_Rabalans the parent and the subsidiary together, and
// m_Samtrak that sum with the eliminations, of which there are none here. With 70 and 30 this
// gives 30, 100 and 100; with the subsidiary left out it gives blank, 70 and 70. A row without
// amounts stays blank and does not become 0.
TEST_F(GroupTableComputeTest, CompanySumsFollowRolesAndInclusion) {
    struct Case {
        const char* name;
        const char* parent;
        const char* subsidiary;
        bool subsidiaryIncluded;
        const char* saDf;
        const char* rabalans;
        const char* samtrak;
    };
    const Case cases[] = {
        {"nothing anywhere", "", "", true, "", "", ""},
        {"only the parent", "70", "", true, "", "70", "70"},
        {"both", "70", "30", true, "30", "100", "100"},
        {"subsidiary left out of the group table", "70", "30", false, "", "70", "70"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh group the companies and rows of the case before would count in this
        // one's sums.
        group.Clear();
        SetUp();
        Add(1, CBolag::kModer);
        CBolag& subsidiary = Add(2, CBolag::kDotter);
        subsidiary.SetVisaISamtrakTabla(c.subsidiaryIncluded);
        AddRows({{"H", kRadTypRubrik, 0}, {"A", kRadTypRad, 1}, {"S", kRadTypSumma, 0}});
        group.m_BolagHanterare.GetAt(0)->m_Kolumner.m_SaldoBokslut.GetAt(1).SetFileText(c.parent);
        subsidiary.m_Kolumner.m_SaldoBokslut.GetAt(1).SetFileText(c.subsidiary);
        table.RecalcAll(false, nullptr);
        EXPECT_EQ(CellText(table.m_SaDf, 1), c.saDf);
        EXPECT_EQ(CellText(table.m_Rabalans, 1), c.rabalans);
        EXPECT_EQ(CellText(table.m_SaElim, 1), "");
        EXPECT_EQ(CellText(table.m_Samtrak, 1), c.samtrak);
        // A sum line with nothing under it shows 0.
        EXPECT_EQ(CellText(table.m_Samtrak, 2), *c.samtrak ? c.samtrak : "0");
    }
}

// 10.60 and 5 make 15.60, which m_SaElim shows as 16. There is no company, so m_Rabalans is blank
// and m_Samtrak consists of the elimination sum alone.
TEST_F(GroupTableComputeTest, TheEliminationSumIsRoundedToWholeUnits) {
    AddRows({{"A", kRadTypRad, 1}});
    table.m_Samtrakjust.GetAt(0).SetFileText("10.60");
    table.m_ForvElim.GetAt(0).SetFileText("5");
    table.RecalcRows(-1, -1);
    EXPECT_EQ(CellText(table.m_SaElim, 0), "16");
    EXPECT_EQ(CellText(table.m_Samtrak, 0), "16");
    EXPECT_EQ(CellText(table.m_Rabalans, 0), "");
}

// A = 100 and B = 30 stand on level 2, S1 and S2 on level 1, S0 on level 0. When the sums start at
// row 0, S2 runs on from S1 and gives 100 + 30 = 130. When they start at a T further down, S2
// begins anew after S1 and gives 30. S0 is 130 either way.
TEST_F(GroupTableComputeTest, LevelSumsRunFromRowZeroAndStartAfreshFromT) {
    struct Case {
        const char* name;
        bool afterIncome;  // the six rows as the balance sheet, after a first part
        const char* sums[3];
    };
    const Case cases[] = {{"from row 0", false, {"100", "130", "130"}}, {"from T", true, {"100", "30", "130"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group.Clear();
        SetUp();
        if (c.afterIncome) AddRows({{"RR", kRadTypRubrik, 0}});
        // Taken before the six rows are added, so it is the index of T: 0, or 1 when RR stands
        // above. Counted from it, 1 is A, 2 S1, 3 B, 4 S2 and 5 S0.
        const int first = table.m_RadId.GetCount();
        AddRows({{"T", kRadTypRubrik, 0}, {"A", kRadTypRad, 2}, {"S1", kRadTypSumma, 1}, {"B", kRadTypRad, 2},
                 {"S2", kRadTypSumma, 1}, {"S0", kRadTypSumma, 0}});
        table.m_Samtrak.GetAt(first + 1).SetFileText("100");
        table.m_Samtrak.GetAt(first + 3).SetFileText("30");
        table.SumLevelsNum0(table.m_Samtrak, first, -1);
        EXPECT_EQ(CellText(table.m_Samtrak, first + 2), c.sums[0]);
        EXPECT_EQ(CellText(table.m_Samtrak, first + 4), c.sums[1]);
        EXPECT_EQ(CellText(table.m_Samtrak, first + 5), c.sums[2]);
        // The two-decimal form alike.
        table.m_Samtrakjust.GetAt(first + 1).SetFileText("100.25");
        table.m_Samtrakjust.GetAt(first + 3).SetFileText("30.50");
        table.SumLevelsNum2(table.m_Samtrakjust, first, -1);
        EXPECT_EQ(CellText(table.m_Samtrakjust, first + 5), "130.75");
    }
}

// The column has three cells but m_Info only two. The method must notice this before it writes:
// row 1 holds 5, so a sum already written would show 5 in place of 77.
TEST_F(GroupTableComputeTest, ShortRowDefinitionsLeaveTheColumnUntouched) {
    AddRows({{"H", kRadTypRubrik, 0}, {"A", kRadTypRad, 1}, {"S", kRadTypSumma, 0}});
    table.m_Samtrak.GetAt(1).SetFileText("5");
    table.m_Samtrak.GetAt(2).SetFileText("77");
    table.m_Info.DeleteCell(table.m_Info.GetCount() - 1);  // the definitions no longer cover the column
    EXPECT_THROW(table.SumLevelsNum0(table.m_Samtrak, -1, -1), CInvalidArgException);
    EXPECT_EQ(CellText(table.m_Samtrak, 2), "77");
}

// A debit of 100 is booked as -100 on R before T, as 100 on A between T and EKoS, and as -100 on L
// after EKoS. The type picks the column: 0 goes to m_ForvElim, 101 and 208 to m_IntMellanhav, 204
// and 209 to m_Samtrakjust, which shows two decimals.
TEST_F(GroupTableComputeTest, VouchersBookByTypeWithTheSignOfTheirRange) {
    Add(1, CBolag::kModer);
    AddRows({{"R", kRadTypRad, 1}, {"T", kRadTypRubrik, 0}, {"A", kRadTypRad, 1}, {"EKoS", kRadTypSumma, 0},
             {"L", kRadTypRad, 1}});
    struct Case {
        int elimTyp;
        const char* code;
        CKolumn* column;
        const char* booked;
    };
    const Case cases[] = {
        {0, "R", &table.m_ForvElim, "-100"},       {101, "A", &table.m_IntMellanhav, "100"},
        {208, "L", &table.m_IntMellanhav, "-100"}, {204, "A", &table.m_Samtrakjust, "100.00"},
        {209, "R", &table.m_Samtrakjust, "-100.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.elimTyp) + " " + c.code);
        group.m_DocHant.GetVerifLista().RemoveAll();
        auto* post = static_cast<CVerifPost*>(group.m_DocHant.Add(std::make_unique<CVerifPost>(false)));
        post->m_nElimTyp = c.elimTyp;
        CVerifRad& row = post->AddRad();
        row.m_strRadID = c.code;
        row.m_Debet.ParseStored("100");
        table.RecalcEliminations();
        const int index = table.FindRadId(c.code);
        for (int n = 0; n < 3; ++n) {
            // Comparing addresses tells which column should hold the amount; the other two must be
            // blank. A is booked by type 101 and later by 204, so the blank in m_IntMellanhav then
            // also shows that the old booking was taken out.
            CKolumn* column = table.GetEliminationColumn(n);
            EXPECT_EQ(CellText(*column, index), column == c.column ? c.booked : "") << column->m_strHeading.str();
        }
        // m_SaElim shows whole units, so "-100.00" is cut to "-100" for the comparison. Without a
        // point find() gives npos and substr() keeps the whole text.
        EXPECT_EQ(CellText(table.m_SaElim, index), std::string(c.booked).substr(0, std::string(c.booked).find('.')));
    }
}

// The new row goes straight below its parent P, which has index 1, and takes P's level 2 plus 1.
// The company's column set must gain the same row, or its indexes would no longer match the group
// table's.
TEST_F(GroupTableComputeTest, InsertRadPutsTheRowBelowItsParentInTheGroupAndEveryCompany) {
    struct Placement : CTablaRadMallar {
        void PlaceTablaRadInModerMall(const CTablaRadPlacering& choice, const CString& rowId,
                                      const CString& owner) override {
            calls.push_back("place moder " + choice.placeWithin.str() + " " + rowId.str() + " " + owner.str());
        }
        void AddTablaRadToOwnerInSamtrakMall(const CString& rowId, const CString& owner) override {
            calls.push_back("owner samtrak " + rowId.str() + " " + owner.str());
        }
        std::vector<std::string> calls;
    } placement;
    // placement lives on the stack, so the previous object must be put back before the test ends.
    // A failing ASSERT would return too early; EXPECT goes on.
    CTablaRadMallar* previous = SetTablaRadMallar(&placement);
    CBolag& company = Add(1, CBolag::kModer);
    AddRows({{"RR", kRadTypRubrik, 0}, {"P", kRadTypRubrik, 2}, {"Q", kRadTypRad, 3}, {"T", kRadTypRubrik, 0},
             {"B", kRadTypRad, 1}});
    // Cleared after the set-up, so that the flag found set below comes from InsertRad.
    group.SetModified(0);

    CNyTablaRad row;
    row.radId = "NY";
    row.namn = "Ny rad";
    row.intervall = "1910-1919";
    row.tillhorRadId = "P";
    // With samePlacement off, the parent company's template gets the row within the named heading.
    // The choice for the group's template is left alone, and the row goes under its owner P there.
    row.moder.samePlacement = false;
    row.moder.placeWithin = "RÖRELSENS INTÄKTER";
    table.InsertRad(row);
    EXPECT_EQ(table.FindRadId("NY"), 2);
    const CInfoCell& info = table.m_Info.GetAt(2);
    EXPECT_EQ(info.m_nNiva, 3);
    EXPECT_EQ(info.m_nTyp, kRadTypRad);
    EXPECT_EQ(info.m_strIntervall.str(), "1910-1919");
    EXPECT_EQ(table.m_Tablarad.GetAt(2).m_strText.str(), "Ny rad");
    EXPECT_EQ(table.m_Kurs.GetAt(2).m_nKursTyp, kKursGK);  // before "T"
    EXPECT_EQ(company.m_Kolumner.GetRowCount(), 6);
    EXPECT_EQ(company.m_Kolumner.m_SaldoTillTabla.GetCount(), 6);
    EXPECT_EQ(placement.calls,
              (std::vector<std::string>{"place moder RÖRELSENS INTÄKTER NY P", "owner samtrak NY P"}));
    EXPECT_TRUE(group.IsModified());

    // With a target position the row moves there.
    row.radId = "NY2";
    // The table now runs RR, P, NY, Q, T, B, so 5 is the place between T and B. The parent is
    // still P, but m_nKursTyp follows the row's final place.
    row.position = 5;
    table.InsertRad(row);
    EXPECT_EQ(table.FindRadId("NY2"), 5);
    EXPECT_EQ(table.FindRadId("T"), 4);
    EXPECT_EQ(table.m_Kurs.GetAt(5).m_nKursTyp, kKursUtgBK);  // after "T" now

    // An unknown parent adds nothing.
    row.radId = "NY3";
    row.tillhorRadId = "XX";
    table.InsertRad(row);
    EXPECT_EQ(table.FindRadId("NY3"), -1);
    SetTablaRadMallar(previous);
}

// The row is looked up without regard to case, "a" for "A". Position 3 lies just past the last of
// the three rows, and A ends up at index 2, behind B and C.
TEST_F(GroupTableComputeTest, ChangeRadAndDeleteRad) {
    CBolag& company = Add(1, CBolag::kModer);
    AddRows({{"A", kRadTypRad, 1}, {"B", kRadTypRad, 1}, {"C", kRadTypRad, 1}});
    CAndradTablaRad change;
    change.radId = "a";
    change.kurs = "EK";
    change.namn = "Ändrad";
    change.underRad = true;
    change.sidbrytning = true;
    change.position = 3;
    table.ChangeRad(change);
    EXPECT_EQ(table.FindRadId("A"), 2);
    EXPECT_EQ(table.m_Kurs.GetAt(2).m_nKursTyp, kKursEK);
    EXPECT_EQ(table.m_Tablarad.GetAt(2).m_strText.str(), "Ändrad");
    EXPECT_TRUE(table.m_Info.GetAt(2).m_bUnderRad);
    EXPECT_TRUE(table.m_Info.GetAt(2).m_bSidbrytning);

    table.DeleteRad("");
    table.DeleteRad("ZZ");
    EXPECT_EQ(table.GetRowCount(), 3);
    table.DeleteRad("b");
    EXPECT_EQ(table.GetRowCount(), 2);
    EXPECT_EQ(company.m_Kolumner.m_SaldoBokslut.GetCount(), 2);
    EXPECT_EQ(table.FindRadId("B"), -1);
}

// Holding a window sets its option to 1 and keeps the old value for later. The holds nest:
// RecalcEliminations finds 0, while RecalcAll inside it finds 1 and gives back 1. The refresh
// therefore waits for the outer call, which gives back 0.
TEST_F(GroupTableComputeTest, TheTableWindowsAreHeldAndGivenBack) {
    std::vector<std::string> calls;
    ShellServicesState& services = ShellServices();
    int companyOption = 0;
    int groupOption = 0;
    services.setCompanyTableOption = [&](int option) {
        calls.push_back("company option " + std::to_string(option));
        return std::exchange(companyOption, option);
    };
    services.setGroupTableOption = [&](int option) {
        calls.push_back("group option " + std::to_string(option));
        return std::exchange(groupOption, option);
    };
    services.refreshCompanyTableWindow = [&](const CBolag*) { calls.push_back("refresh company"); };
    services.refreshGroupTableWindow = [&] { calls.push_back("refresh group"); };
    services.rebuildCompanyTableRows = [&] { calls.push_back("rebuild company"); };
    services.rebuildGroupTableRows = [&] { calls.push_back("rebuild group"); };
    AddRows({{"A", kRadTypRad, 1}});
    table.RecalcEliminations();
    const std::vector<std::string> expected = {
        "company option 1", "group option 1",  // RecalcEliminations holds them
        "company option 1", "group option 1",  // RecalcAll holds them again
        "company option 1", "group option 1",  // and gives back what it found
        "rebuild company",  "rebuild group",   // RecalcAll rebuilds them
        "company option 0", "group option 0",  // the options of before
        "refresh company",  "refresh group",   // a window that was not held is refreshed
    };
    EXPECT_EQ(calls, expected);

    // Without an open group nothing reaches the windows and the modified
    // flag is cleared.
    calls.clear();
    group.m_bOpen = 0;
    group.SetModified(1);
    table.RecalcAll(false, nullptr);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(group.IsModified());
}

TEST_F(GroupTableComputeTest, RecalcAllRebuildsTheAnnualReportMatrixOfTheCompanies) {
    // Reads row 0 of the group at the moment of the call, so "12" there shows that the columns
    // were computed before the matrix was rebuilt.
    struct Matrix : CArMatrix {
        void UpdateMatrixForCompanies(CSamtrakData& updated) override {
            ++calls;
            computed = CellText(updated.m_KolumnHanterare.m_Samtrak, 0);
        }
        int calls = 0;
        std::string computed;
    } matrix;
    CArMatrix* previous = SetArMatrix(&matrix);
    CBolag& company = Add(1, CBolag::kModer);
    AddRows({{"A", kRadTypRad, 1}});
    company.m_Kolumner.m_SaldoBokslut.GetAt(0).SetFileText("12");
    table.RecalcAll(false, nullptr);
    SetArMatrix(previous);
    EXPECT_EQ(matrix.calls, 1);
    EXPECT_EQ(matrix.computed, "12");  // after the group columns
}

// The snapshot of a computed group is compared with one taken after its computed cells were
// emptied and the group saved and read in again. The two agree only if opening the file
// recalculates the group from its inputs.
TEST_F(GroupTableComputeTest, OpeningASavedGroupRecalculatesIt) {
    modeltest::SetUpGroupFolder(folder);
    group.Clear();
    ASSERT_TRUE(group.Lock());
    BuildFixtureGroup(group, CEnhet::kKronor);
    const std::vector<std::string> computed = Snapshot(group);
    // Every computed cell emptied before saving: only the inputs remain.
    for (int c = 0; c < group.m_BolagHanterare.GetSize(); ++c) {
        CBolagKolumnHanterare& k = group.m_BolagHanterare.GetAt(c)->m_Kolumner;
        for (CKolumnNum0* column : {static_cast<CKolumnNum0*>(&k.m_SaldoSEK), &k.m_SaldoEftFordOR, &k.m_OmrDiff,
                                    &k.m_AvgMin, &k.m_SaldoTillTabla})
            for (int i = 0; i < column->GetCount(); ++i) column->GetAt(i).SetText("");
    }
    // The elimination columns are the booked vouchers, stored with the
    // group; the group's other columns are computed.
    CKolumnHanterare& table = group.m_KolumnHanterare;
    for (CKolumnNum0* column : {&table.m_Samtrak, &table.m_SaDf, &table.m_Rabalans, &table.m_SaElim})
        for (int i = 0; i < column->GetCount(); ++i) column->GetAt(i).SetText("");
    // Makes sure that emptying the cells changed the snapshot; otherwise the final comparison
    // would hold without any recalculation.
    ASSERT_NE(Snapshot(group), computed);
    ASSERT_TRUE(group.SaveFile());
    group.Clear();
    bool cancelled = false;
    ASSERT_EQ(modeltest::ReadGroupFile(group, modeltest::GroupFile(folder), cancelled), 0);
    EXPECT_EQ(Snapshot(group), computed);
}

}  // namespace
}  // namespace recalctest
