/*
 * Exercises the group table and the company tables that must stay row-aligned with it. Rows enter
 * through the group handler, which passes each insert, move and delete on to its own columns, the
 * row definitions in m_Info and every company's columns of the same edition. The tests therefore
 * add companies first when they need company cells, change rows through the group, and then
 * compare counts and cell texts on both sides. Headings, default rate types, copying, clearing and
 * lookups are checked on the same small set of rows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "model/columns/KolumnHanterare.h"
#include "model/company/Bolag.h"
#include "model/services/RowTemplates.h"

namespace {

using namespace modeltest;

// Plain literals for one template row; MakeRad turns them into a CRad and leaves its remaining
// fields at their defaults, which several tests rely on.
struct Row {
    const char* code;
    const char* title;
    int kind;
    const char* interval;
    int level;
};

// A small group table: the income statement up to "ÅR", then the balance
// sheet from "T" with the line "EKFÅR".
const std::vector<Row> kRows = {
    {"RR", "Resultaträkning", 1, "", 0},
    {"NO", "Nettoomsättning", 0, "3000..3799", 1},
    {"ÅR", "Årets resultat", 2, "", 1},
    {"T", "Tillgångar", 1, "", 0},
    {"KA", "Kassa och bank", 0, "1910..1979", 1},
    {"EKFÅR", "Årets resultat", 4, "", 1},
};

CRad MakeRad(const Row& row) {
    CRad rad;
    rad.m_strRadId = row.code;
    rad.m_strNamn = row.title;
    rad.m_nTyp = row.kind;
    rad.m_strIntervall = row.interval;
    rad.m_nNiva = row.level;
    return rad;
}

class KolumnHanterareTest : public ModelTest {
protected:
    // Ownership moves to the group's company handler, so the returned reference is good only while
    // the group keeps the company. Call it before adding rows: the tests count on new rows
    // reaching companies already present.
    CBolag& AddCompany(int id, int role) {
        auto company = std::make_unique<CBolag>();
        company->m_nID = id;
        company->m_nRoll = role;
        return *group.m_BolagHanterare.Add(std::move(company));
    }
    void AddRows(CKolumnHanterare& table) {
        for (const Row& row : kRows) {
            // A temporary per row is enough, because the table takes the row's values into its
            // cells during the call.
            const CRad rad = MakeRad(row);
            table.AddRow(&rad);
        }
    }
    // Joins the row codes with "|" so that one string comparison checks both the order and the
    // number of rows.
    static std::string Codes(const CKolumnHanterare& table) {
        std::string out;
        for (int i = 0; i < table.m_RadId.GetCount(); ++i) out += (i ? "|" : "") + table.m_RadId.GetAt(i).m_strText.str();
        return out;
    }
    // Each number is followed by a space, the last one too, so expected strings must end with a
    // space.
    static std::string Kurser(const CKolumnHanterare& table) {
        std::string out;
        for (int i = 0; i < table.m_Kurs.GetCount(); ++i) out += std::to_string(table.m_Kurs.GetAt(i).m_nKursTyp) + " ";
        return out;
    }
    // Checks the row count and then every listed column, since one column out of step would break
    // row alignment. m_Info is not among the listed columns and has to be checked separately.
    static void ExpectCounts(const CBasKolumnHanterare& handler, int rows) {
        EXPECT_EQ(handler.GetRowCount(), rows);
        for (int i = 0; i < handler.GetColumnCount(); ++i) EXPECT_EQ(handler.GetListColumn(i)->GetCount(), rows) << i;
    }
};

TEST_F(KolumnHanterareTest, GroupColumnsInListOrderWithTheirFlags) {
    const CKolumnHanterare& table = group.m_KolumnHanterare;
    const char* headings[] = {"#ID", "Tablårad", "Samtrak", "S:a Df", "Råbalans", "Förv. elim.", "Int. mellanhav.",
                              "Samtrakjust.", "S:a elim.", "Föregående års/periods", "Föregående års/periods", "Kurs"};
    // One array serves all three flags: a column starts with the same value for default, screen
    // and print.
    const bool shown[] = {false, true, true, false, true, true, true, true, false, false, false, false};
    ASSERT_EQ(table.GetColumnCount(), 12);
    for (int i = 0; i < 12; ++i) {
        const CKolumn* column = table.GetListColumn(i);
        EXPECT_EQ(column->GetHeading(), headings[i]) << i;
        EXPECT_EQ(column->m_bDefault, shown[i]) << i;
        EXPECT_EQ(column->m_bScreen, shown[i]) << i;
        EXPECT_EQ(column->m_bPrint, shown[i]) << i;
    }
    // The list index runs from 0 to 11; one past the end gives null instead of throwing.
    EXPECT_EQ(table.GetListColumn(12), nullptr);
    EXPECT_EQ(table.m_Info.GetHeading(), "");
    EXPECT_FALSE(group.m_KolumnHanterare.GetKind());
    EXPECT_TRUE(group.m_KolumnHanterareFg.GetKind());
}

TEST_F(KolumnHanterareTest, CompanyColumnsAndTheirUnitHeadings) {
    CBolag& company = AddCompany(1, CBolag::kModer);
    // The handler is fetched before the unit is set, so its headings have to follow unit changes
    // made later.
    const CBolagKolumnHanterare& handler = company.GetKolumnHanterare(false);
    group.m_Enhet.Set(1, "SEK");
    group.m_Enhet.BuildText("KSEK");
    const char* headings[] = {"Saldo bokslut i SEK", "Saldo i KSEK", "Justering för samtraktablå", "Förd OR",
                              "Saldo eft förd OR", "Omr diff mm", "Avg. min.", "Saldo till tablå"};
    ASSERT_EQ(handler.GetColumnCount(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(handler.GetListColumn(i)->GetHeading(), headings[i]) << i;
        // Of the eight company columns only the last, the balance carried to the table, is on
        // screen from the start.
        EXPECT_EQ(handler.GetListColumn(i)->m_bScreen, i == 7) << i;
    }
    group.m_Enhet.Set(2, "SEK");
    group.m_Enhet.BuildText("");
    EXPECT_EQ(handler.m_SaldoSEK.GetHeading(), "Saldo i mkr");
    EXPECT_EQ(handler.m_SaldoBokslut.GetHeading(), "Saldo bokslut i kr");

    // GetColumn counts the company's list from 1, in this handler's kind.
    EXPECT_EQ(group.m_KolumnHanterare.GetColumn(&company, 8), &company.m_Kolumner.m_SaldoTillTabla);
    EXPECT_EQ(group.m_KolumnHanterareFg.GetColumn(&company, 1), &company.m_KolumnerFg.m_SaldoBokslut);
    EXPECT_EQ(group.m_KolumnHanterare.GetColumn(&company, 9), nullptr);
    EXPECT_EQ(group.m_KolumnHanterare.GetColumn(&company, 0), nullptr);
    EXPECT_EQ(group.m_KolumnHanterare.GetColumn(nullptr, 1), nullptr);
}

TEST_F(KolumnHanterareTest, InsertOnAnEmptyHandlerGivesEveryCompanyARow) {
    CBolag& a = AddCompany(1, CBolag::kModer);
    CBolag& b = AddCompany(2, CBolag::kDotter);
    // -1 appends, and the return value is the index of the new row. With one row present,
    // InsertRow(0) puts a row before it and returns 0; the next -1 then returns 2.
    EXPECT_EQ(group.m_KolumnHanterare.InsertRow(-1), 0);
    ExpectCounts(group.m_KolumnHanterare, 1);
    EXPECT_EQ(group.m_KolumnHanterare.m_Info.GetCount(), 1);
    ExpectCounts(a.m_Kolumner, 1);
    ExpectCounts(b.m_Kolumner, 1);
    // The other edition is untouched.
    ExpectCounts(a.m_KolumnerFg, 0);
    EXPECT_EQ(group.m_KolumnHanterare.InsertRow(0), 0);
    EXPECT_EQ(group.m_KolumnHanterare.InsertRow(-1), 2);
    ExpectCounts(b.m_Kolumner, 3);
}

TEST_F(KolumnHanterareTest, AddRowTakesTheTemplateRow) {
    CRad rad = MakeRad({"EKB4", "Balanserat resultat", 0, "2090..2099", 3});
    rad.m_nKursTyp = 3;
    rad.m_bEliminera = rad.m_bVisaNollSaldo = rad.m_bUnderRad = rad.m_bSidbrytning = true;
    rad.m_strStdRadId = "EKB";
    // The rate type is left unset here, so the row's rate cell must show -1 and not a valid type
    // such as 0.
    CRad unset = MakeRad({"X", "Utan kurs", 0, "", 1});
    // The list is read up to its first null, so the fourth entry must not be added.
    const CRad* rows[] = {&rad, &unset, nullptr, &rad};
    CKolumnHanterare& table = group.m_KolumnHanterare;
    table.AddRows(rows);
    ASSERT_EQ(table.GetRowCount(), 2);  // stops at the empty entry
    EXPECT_EQ(table.m_RadId.GetAt(0).m_strText, "EKB4");
    EXPECT_EQ(table.m_Tablarad.GetAt(0).m_strText, "Balanserat resultat");
    EXPECT_EQ(table.m_Kurs.GetAt(0).m_nKursTyp, 3);
    EXPECT_EQ(table.m_Kurs.GetAt(1).m_nKursTyp, -1);
    const CInfoCell& info = table.m_Info.GetAt(0);
    EXPECT_EQ(info.m_strIntervall, "2090..2099");
    EXPECT_EQ(info.m_nNiva, 3);
    EXPECT_TRUE(info.m_bEliminera && info.m_bVisaNollSaldo && info.m_bUnderRad && info.m_bSidbrytning);
    EXPECT_EQ(info.m_strStdRadId, "EKB");
    // A null row is ignored and leaves the count as it was.
    table.AddRow(nullptr);
    EXPECT_EQ(table.GetRowCount(), 2);
}

TEST_F(KolumnHanterareTest, RowOperationsReachEveryCompanyAndTheDefinitions) {
    CBolag& company = AddCompany(1, CBolag::kModer);
    CKolumnHanterare& table = group.m_KolumnHanterare;
    AddRows(table);
    // Each company cell is marked with its original row index, so a later read tells which row it
    // came from.
    for (int i = 0; i < 6; ++i) company.m_Kolumner.m_SaldoTillTabla.GetAt(i).SetFileText(std::to_string(i).c_str());

    // Row 4 is taken out and put in at index 1, pushing the rows between down by one. The company
    // cell marked 4 must land at index 1 too.
    table.MoveRow(4, 1);
    EXPECT_EQ(Codes(table), "RR|KA|NO|ÅR|T|EKFÅR");
    EXPECT_EQ(table.m_Info.GetAt(1).m_strIntervall, "1910..1979");
    EXPECT_EQ(company.m_Kolumner.m_SaldoTillTabla.GetAt(1).GetFileText(), "4");

    // With "RR" gone, the moved row becomes row 0, and its company cell still reads 4.
    table.DeleteRow(0);
    EXPECT_EQ(Codes(table), "KA|NO|ÅR|T|EKFÅR");
    ExpectCounts(company.m_Kolumner, 5);
    EXPECT_EQ(table.m_Info.GetCount(), 5);
    EXPECT_EQ(company.m_Kolumner.m_SaldoTillTabla.GetAt(0).GetFileText(), "4");
}

TEST_F(KolumnHanterareTest, AnIndexOutsideAnyColumnChangesNothing) {
    CBolag& company = AddCompany(1, CBolag::kModer);
    CKolumnHanterare& table = group.m_KolumnHanterare;
    AddRows(table);
    // With six rows, 6 would still be a valid insert position, meaning append, so 7 is the first
    // that must throw. For deletion the last valid index is 5.
    EXPECT_THROW(table.InsertRow(7), CInvalidArgException);
    EXPECT_THROW(table.DeleteRow(6), CInvalidArgException);
    EXPECT_THROW(table.MoveRow(0, 7), CInvalidArgException);
    EXPECT_THROW(table.MoveRow(-1, 2), CInvalidArgException);

    // A company whose rows are out of step refuses before any column moves.
    company.m_Kolumner.m_AvgMin.DeleteLastCell();
    company.m_Kolumner.m_AvgMin.DeleteCell(5);
    // Index 5 is valid for the group but no longer for this company's m_AvgMin. The check must
    // cover all columns before the first change, or the group and the other company columns would
    // lose a row that this one could not.
    EXPECT_THROW(table.DeleteRow(5), CInvalidArgException);
    EXPECT_THROW(table.InsertRow(6), CInvalidArgException);
    EXPECT_EQ(Codes(table), "RR|NO|ÅR|T|KA|EKFÅR");
    EXPECT_EQ(table.m_Info.GetCount(), 6);
    EXPECT_EQ(company.m_Kolumner.m_SaldoTillTabla.GetCount(), 6);
    EXPECT_EQ(table.GetRowCount(), 6);
}

TEST_F(KolumnHanterareTest, DefaultRateTypesFollowTheLineT) {
    CKolumnHanterare& table = group.m_KolumnHanterare;
    AddRows(table);
    // A type set beforehand shows the difference between the two calls: false fills only unset
    // rows and keeps this 0, true overwrites it with 1.
    table.m_Kurs.GetAt(4).m_nKursTyp = 0;
    table.SetDefaultKursTyp(false);
    // Rows before "T" get 2 and rows from "T" on get 1, except "EKFÅR", which gets 2 although it
    // stands below "T".
    EXPECT_EQ(Kurser(table), "2 2 2 1 0 2 ");
    table.SetDefaultKursTyp(true);
    EXPECT_EQ(Kurser(table), "2 2 2 1 1 2 ");

    // Without "T" no row counts as income statement.
    table.m_RadId.GetAt(3).SetText("TX");
    table.SetDefaultKursTyp(true);
    EXPECT_EQ(Kurser(table), "1 1 1 1 1 2 ");

    // The previous year's table takes "T" from the current year's table.
    table.m_RadId.GetAt(3).SetText("t");
    CKolumnHanterare& previous = group.m_KolumnHanterareFg;
    // The previous year's own "T" is at row 0, but the current year's is at row 3. The expected
    // result has 2 for rows 0 to 2 and 1 from row 3, so the split comes from the current table;
    // the lowercase "t" there must also match.
    for (const char* code : {"T", "A", "B", "C", "D"}) {
        const CRad rad = MakeRad({code, code, 0, "", 1});
        previous.AddRow(&rad);
    }
    previous.SetDefaultKursTyp(true);
    EXPECT_EQ(Kurser(previous), "2 2 2 1 1 ");
}

TEST_F(KolumnHanterareTest, StandardRowIdsFromTheRowCodes) {
    CKolumnHanterare& table = group.m_KolumnHanterare;
    AddRows(table);
    // An id already present survives the call with false, which fills only empty ones; true
    // replaces it with the row code.
    table.m_Info.GetAt(1).m_strStdRadId = "OWN";
    table.CopyRadIdToInfo(false);
    EXPECT_EQ(table.m_Info.GetAt(0).m_strStdRadId, "RR");
    EXPECT_EQ(table.m_Info.GetAt(1).m_strStdRadId, "OWN");
    table.CopyRadIdToInfo(true);
    EXPECT_EQ(table.m_Info.GetAt(1).m_strStdRadId, "NO");
}

TEST_F(KolumnHanterareTest, CopiesCellsButNotFlagsAndClearsValues) {
    CKolumnHanterare& table = group.m_KolumnHanterare;
    AddRows(table);
    // The casts give the braced list one common pointer type, as the columns are of different
    // classes.
    for (CKolumn* column : {static_cast<CKolumn*>(&table.m_Samtrak), static_cast<CKolumn*>(&table.m_Samtrakjust),
                            static_cast<CKolumn*>(&table.m_SaElim), static_cast<CKolumn*>(&table.m_FgSamtrak)})
        column->GetCell(1)->SetFileText("12");
    table.m_Samtrak.GetAt(2).SetInvalid();

    CKolumnHanterare copy(true);
    // This column is shown by default, so a copy that also took the flags would set it back to
    // true.
    copy.m_Tablarad.m_bScreen = false;
    copy.CopyFrom(table);
    EXPECT_EQ(copy.GetRowCount(), 6);
    EXPECT_EQ(Codes(copy), Codes(table));
    // The same input reads "12.00" here and "12" in m_Samtrak, because the adjustment column keeps
    // two decimals and the other whole numbers.
    EXPECT_EQ(copy.m_Samtrakjust.GetAt(1).GetFileText(), "12.00");
    EXPECT_TRUE(copy.m_Samtrak.GetAt(2).IsInvalid());
    EXPECT_EQ(copy.m_Info.GetAt(4).m_strIntervall, "1910..1979");
    EXPECT_FALSE(copy.m_Tablarad.m_bScreen);
    // Changing the source after the copy shows that the copy has cells of its own.
    table.m_Samtrak.GetAt(1).SetFileText("99");
    EXPECT_EQ(copy.m_Samtrak.GetAt(1).GetFileText(), "12");

    // Clearing empties an invalid cell as well as one with a value; the rows themselves stay.
    table.ClearValues();
    EXPECT_TRUE(table.m_Samtrak.GetAt(1).IsEmptyState());
    EXPECT_TRUE(table.m_Samtrak.GetAt(2).IsEmptyState());
    EXPECT_TRUE(table.m_Samtrakjust.GetAt(1).IsEmptyState());
    EXPECT_TRUE(table.m_SaElim.GetAt(1).IsEmptyState());
    EXPECT_EQ(table.m_FgSamtrak.GetAt(1).GetFileText(), "12");  // previous-year columns keep theirs
}

TEST_F(KolumnHanterareTest, EliminationColumnsAndRowLookups) {
    CKolumnHanterare& table = group.m_KolumnHanterare;
    AddRows(table);
    EXPECT_EQ(table.GetEliminationColumn(0), &table.m_ForvElim);
    EXPECT_EQ(table.GetEliminationColumn(1), &table.m_IntMellanhav);
    EXPECT_EQ(table.GetEliminationColumn(2), &table.m_Samtrakjust);
    EXPECT_EQ(table.GetEliminationColumn(3), nullptr);
    EXPECT_EQ(table.GetEliminationColumn(-1), nullptr);
    // The test is by column identity, and the sum of eliminations does not count as an elimination
    // column itself.
    EXPECT_TRUE(table.IsEliminationColumn(&table.m_IntMellanhav));
    EXPECT_FALSE(table.IsEliminationColumn(&table.m_SaElim));
    EXPECT_FALSE(table.IsEliminationColumn(nullptr));

    // Codes are matched without regard to case, å included, and a code that is not found gives -1.
    EXPECT_EQ(table.FindRadId("ekfår"), 5);
    EXPECT_EQ(table.FindRadId("år"), 2);
    EXPECT_EQ(table.FindRadId("XX"), -1);
    // An account is matched against the row intervals: 1930 lies in 1910..1979 at row 4, 3010 in
    // 3000..3799 at row 1, and 2010 in none.
    EXPECT_EQ(table.FindRadForKonto(1930), 4);
    EXPECT_EQ(table.FindRadForKonto(3010), 1);
    EXPECT_EQ(table.FindRadForKonto(2010), -1);

    EXPECT_TRUE(table.m_Info.IsNotRad(0));
    EXPECT_FALSE(table.m_Info.IsNotRad(1));
    EXPECT_TRUE(table.m_Info.IsNotRad(5));  // "EKFÅR" has a kind of its own
    EXPECT_TRUE(table.m_Info.IsSumma(2));
    EXPECT_EQ(table.m_Info.GetLevel(4), 1);
}

TEST_F(KolumnHanterareTest, CompanyAmountsByRow) {
    CBolag& company = AddCompany(1, CBolag::kModer);
    AddRows(group.m_KolumnHanterare);
    CBolagKolumnHanterare& handler = company.m_Kolumner;
    handler.m_SaldoTillTabla.GetAt(4).SetFileText("250");
    ASSERT_NE(handler.GetSaldoTillTabla(4), nullptr);
    EXPECT_EQ(handler.GetSaldoTillTabla(4)->ToInt(), 250);
    // The getters return null for a row outside the table, here 6 and -1. An existing row gives a
    // pointer even when its cell was never filled, as row 0 of m_AvgMin shows.
    EXPECT_EQ(handler.GetSaldoSEK(6), nullptr);
    EXPECT_EQ(handler.GetFordOR(-1), nullptr);
    EXPECT_NE(handler.GetAvgMin(0), nullptr);
    EXPECT_NE(handler.GetOmrDiff(5), nullptr);
    EXPECT_NE(handler.GetSaldoEftFordOR(5), nullptr);

    handler.m_Justering.GetAt(0).SetFileText("3.5");
    CBolagKolumnHanterare copy(false);
    copy.CopyFrom(handler);
    EXPECT_EQ(copy.GetRowCount(), 6);
    EXPECT_EQ(copy.m_Justering.GetAt(0).GetFileText(), "3.50");
    // Both cells filled above are cleared, including the balance to the table, while the copy was
    // compared before this point.
    handler.ClearValues();
    EXPECT_TRUE(handler.m_Justering.GetAt(0).IsEmptyState());
    EXPECT_TRUE(handler.m_SaldoTillTabla.GetAt(4).IsEmptyState());
}

}  // namespace
